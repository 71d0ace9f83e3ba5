#include "platform/office/OdsNumberFormats.h"

#include <algorithm>
#include <cstring>

#include "platform/system/FormatSettings.h"
#include "platform/system/TextEncoding.h"

namespace {
// No style writes more digits than these; more would only make a format of absurd length.
constexpr int kMaxDigits = 30;

int Count(const pugi::xml_node& Node, const char* Attribute, int Default) {
  return std::clamp(Node.attribute(Attribute).as_int(Default), 0, kMaxDigits);
}

bool IsLong(const pugi::xml_node& Node) { return std::strcmp(Node.attribute("number:style").value(), "long") == 0; }

// Text shown as it stands, quoted so that no character of it is read as a placeholder; a quote
// itself is escaped.
WideString Literal(const WideString& Text) {
  WideString result;
  WideString run;
  auto flush = [&] {
    if (!run.empty()) result += u"\"" + run + u"\"";
    run.clear();
  };
  for (char16_t c : Text) {
    if (c == u'"') {
      flush();
      result += u"\\\"";
    } else {
      run += c;
    }
  }
  flush();
  return result;
}

// The integer digits: zeros for the digits always shown, grouped by thousands when asked.
WideString IntegerDigits(const pugi::xml_node& Number) {
  const int shown = Count(Number, "number:min-integer-digits", 0);
  if (!Number.attribute("number:grouping").as_bool()) return shown == 0 ? u"#" : WideString(shown, u'0');
  WideString digits;
  const int places = std::max(shown, 4);
  for (int i = places; i >= 1; --i) {
    digits += i <= shown ? u'0' : u'#';
    if (i == 4) digits += u',';
  }
  return digits;
}

WideString DecimalDigits(const pugi::xml_node& Number) {
  const int places = Count(Number, "number:decimal-places", 0);
  const int shown = std::min(places, Count(Number, "number:min-decimal-places", places));
  if (places == 0) return {};
  return u"." + WideString(shown, u'0') + WideString(places - shown, u'#');
}

WideString CurrencySymbol(const pugi::xml_node& Symbol) {
  const char* text = Symbol.child_value();
  return Literal(*text ? AnsiToWide(text) : AnsiToWide(FormatSettings.CurrencyString));
}

// One element of a data style as format text.
WideString Part(const pugi::xml_node& Part, bool Percent, bool Elapsed) {
  const std::string_view name = Part.name();
  if (name == "number:number") return IntegerDigits(Part) + DecimalDigits(Part);
  if (name == "number:scientific-number")
    return IntegerDigits(Part) + DecimalDigits(Part) + u"E+" +
           WideString(std::max(1, Count(Part, "number:min-exponent-digits", 2)), u'0');
  if (name == "number:fraction")
    return u"# " + WideString(std::max(1, Count(Part, "number:min-numerator-digits", 1)), u'?') + u"/" +
           WideString(std::max(1, Count(Part, "number:min-denominator-digits", 1)), u'?');
  if (name == "number:text") {
    const WideString text = AnsiToWide(Part.child_value());
    return Percent && text == u"%" ? WideString(u"%") : Literal(text);
  }
  if (name == "number:currency-symbol") return CurrencySymbol(Part);
  if (name == "number:text-content") return u"@";
  if (name == "number:day") return IsLong(Part) ? u"dd" : u"d";
  if (name == "number:day-of-week") return IsLong(Part) ? u"dddd" : u"ddd";
  if (name == "number:month") {
    if (Part.attribute("number:textual").as_bool()) return IsLong(Part) ? u"mmmm" : u"mmm";
    return IsLong(Part) ? u"mm" : u"m";
  }
  if (name == "number:year") return IsLong(Part) ? u"yyyy" : u"yy";
  if (name == "number:hours") {
    const WideString hours = IsLong(Part) ? u"hh" : u"h";
    return Elapsed ? u"[" + hours + u"]" : hours;
  }
  if (name == "number:minutes") return IsLong(Part) ? u"mm" : u"m";
  if (name == "number:seconds") {
    const int places = Count(Part, "number:decimal-places", 0);
    return (IsLong(Part) ? u"ss" : u"s") + (places > 0 ? u"." + WideString(places, u'0') : WideString());
  }
  if (name == "number:am-pm") return u"AM/PM";
  return {};
}

// A style's own format, without the styles it maps values to.
WideString OwnSection(const pugi::xml_node& Style) {
  const std::string_view kind = Style.name();
  if (kind == "number:boolean-style") return u"General";
  const bool percent = kind == "number:percentage-style";
  // A time style that does not wrap at a day shows elapsed hours.
  const bool elapsed = kind == "number:time-style" && !Style.attribute("number:truncate-on-overflow").as_bool(true);
  WideString format;
  if (std::strcmp(Style.child("style:text-properties").attribute("fo:color").value(), "#ff0000") == 0)
    format = u"[Red]";
  for (pugi::xml_node part : Style.children()) format += Part(part, percent, elapsed);
  return format.empty() || format == u"[Red]" ? WideString(u"General") : format;
}
}  // namespace

void TOdsNumberFormats::Add(const pugi::xml_node& Styles) {
  for (pugi::xml_node style : Styles.children()) {
    if (std::strncmp(style.name(), "number:", std::strlen("number:")) == 0)
      FStyles[style.attribute("style:name").value()] = style;
  }
}

const pugi::xml_node* TOdsNumberFormats::Find(std::string_view Name) const {
  auto found = FStyles.find(Name);
  return found == FStyles.end() ? nullptr : &found->second;
}

WideString TOdsNumberFormats::Format(std::string_view Name) const {
  const pugi::xml_node* style = Find(Name);
  return style ? Sections(*style) : WideString(u"General");
}

// A style that maps values to other styles by a condition: the positive and negative sections
// the conditions name, and the style's own format for the values left.
WideString TOdsNumberFormats::Sections(const pugi::xml_node& Style) const {
  const WideString own = OwnSection(Style);
  WideString positive, negative;
  bool positiveTakesZero = false;
  for (pugi::xml_node map : Style.children("style:map")) {
    const std::string_view condition = map.attribute("style:condition").value();
    const pugi::xml_node* target = Find(map.attribute("style:apply-style-name").value());
    if (!target) continue;
    if (condition == "value()>=0" || condition == "value()>0") {
      positive = OwnSection(*target);
      positiveTakesZero = condition == "value()>=0";
    } else if (condition == "value()<0") {
      negative = OwnSection(*target);
    }
  }
  if (positive.empty() && negative.empty()) return own;
  if (negative.empty()) return positive + u";" + own + (positiveTakesZero ? WideString() : u";" + own);
  if (positive.empty()) return own + u";" + negative;
  return positive + u";" + negative + u";" + own;
}
