#include "platform/system/FormatSettings.h"

TFormatSettings DefaultFormatSettings() {
  return TFormatSettings{'.',
                         ',',
                         ',',
                         '/',
                         ':',
                         "M/d/yyyy",
                         "dddd, MMMM dd, yyyy",
                         "h:mm AMPM",
                         "h:mm:ss AMPM",
                         "AM",
                         "PM",
                         "$",
                         0,
                         0,
                         2,
                         {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
                         {"January", "February", "March", "April", "May", "June", "July", "August", "September",
                          "October", "November", "December"},
                         {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"},
                         {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
                         50};
}

TFormatSettings FormatSettings = DefaultFormatSettings();
