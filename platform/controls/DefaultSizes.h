#pragma once
// The size each kind of control has when it is made, until its form places it: the class
// library's defaults, which a form that sets no size of its own relies on.
#include "platform/system/Geometry.h"

constexpr TSize kDefaultButtonSize{75, 25};
constexpr TSize kDefaultCheckBoxSize{97, 17};
constexpr TSize kDefaultComboBoxSize{145, 21};
constexpr TSize kDefaultDateTimePickerSize{186, 21};
constexpr TSize kDefaultEditSize{121, 21};
constexpr TSize kDefaultGridSize{320, 120};
constexpr TSize kDefaultGroupBoxSize{185, 105};
constexpr TSize kDefaultImageSize{105, 105};
constexpr TSize kDefaultLabelSize{65, 13};
constexpr TSize kDefaultListBoxSize{121, 97};
constexpr TSize kDefaultMemoSize{185, 89};
constexpr TSize kDefaultMonthCalendarSize{191, 154};
constexpr TSize kDefaultPageControlSize{289, 193};
constexpr TSize kDefaultPanelSize{185, 41};
constexpr TSize kDefaultProgressBarSize{150, 17};
constexpr TSize kDefaultRadioGroupSize{185, 105};
constexpr TSize kDefaultStaticTextSize{65, 17};
constexpr TSize kDefaultTrackBarSize{150, 45};
constexpr TSize kDefaultWebBrowserSize{300, 150};
