#include "platform/office/OdsFormula.h"

#include <algorithm>

namespace {
// The end of a quoted run that starts at Start (a quote doubled inside it stands for itself).
size_t QuotedEnd(const WideString& Text, size_t Start, char16_t Quote) {
  size_t at = Start + 1;
  while (at < Text.size()) {
    if (Text[at] != Quote) {
      ++at;
    } else if (at + 1 < Text.size() && Text[at + 1] == Quote) {
      at += 2;
    } else {
      return at + 1;
    }
  }
  return Text.size();
}

bool IsPlainSheetName(const WideString& Name) {
  return !Name.empty() && std::all_of(Name.begin(), Name.end(), [](char16_t C) {
    return (C >= u'A' && C <= u'Z') || (C >= u'a' && C <= u'z') || (C >= u'0' && C <= u'9') || C == u'_';
  });
}

// One side of a reference: ".A1", "$.$A$1", "Sheet2.B2", "$'My sheet'.B2" or a name.
WideString ReferencePart(const WideString& Part) {
  size_t at = !Part.empty() && Part[0] == u'$' ? 1 : 0;
  if (at < Part.size() && Part[at] == u'.') return Part.substr(at + 1);
  WideString sheet;
  size_t dot = WideString::npos;
  if (at < Part.size() && Part[at] == u'\'') {
    const size_t end = QuotedEnd(Part, at, u'\'');
    sheet = Part.substr(at, end - at);
    dot = end < Part.size() && Part[end] == u'.' ? end : WideString::npos;
  } else {
    dot = Part.find(u'.', at);
    if (dot != WideString::npos) sheet = Part.substr(at, dot - at);
  }
  if (dot == WideString::npos) return Part;
  const bool quoted = !sheet.empty() && sheet[0] == u'\'';
  if (!quoted && !IsPlainSheetName(sheet)) sheet = u"'" + sheet + u"'";
  return sheet + u"!" + Part.substr(dot + 1);
}

// The inside of "[...]": one reference or a range of two.
WideString Reference(const WideString& Inside) {
  size_t colon = WideString::npos;
  for (size_t at = 0; at < Inside.size(); ++at) {
    if (Inside[at] == u'\'') {
      at = QuotedEnd(Inside, at, u'\'') - 1;
    } else if (Inside[at] == u':') {
      colon = at;
      break;
    }
  }
  if (colon == WideString::npos) return ReferencePart(Inside);
  return ReferencePart(Inside.substr(0, colon)) + u":" + ReferencePart(Inside.substr(colon + 1));
}

// The end of a reference that starts at Start with "[".
size_t ReferenceEnd(const WideString& Text, size_t Start) {
  for (size_t at = Start + 1; at < Text.size(); ++at) {
    if (Text[at] == u'\'')
      at = QuotedEnd(Text, at, u'\'') - 1;
    else if (Text[at] == u']')
      return at;
  }
  return WideString::npos;
}

WideString Converted(const WideString& Body) {
  WideString result;
  result.reserve(Body.size());
  for (size_t at = 0; at < Body.size();) {
    const char16_t c = Body[at];
    if (c == u'"') {
      const size_t end = QuotedEnd(Body, at, u'"');
      result += Body.substr(at, end - at);
      at = end;
    } else if (c == u'[') {
      const size_t end = ReferenceEnd(Body, at);
      if (end == WideString::npos) return {};
      result += Reference(Body.substr(at + 1, end - at - 1));
      at = end + 1;
    } else {
      result += c == u';' ? u',' : c;
      ++at;
    }
  }
  return result;
}
}  // namespace

WideString OdsFormulaToA1(const WideString& Formula) {
  // The syntax is named before the first colon ("of:", the older "oooc:"); a formula in the other
  // program's own syntax ("msoxl:") is already in A1 form.
  const size_t colon = Formula.find(u':');
  const size_t equals = Formula.find(u'=');
  WideString syntax, body = Formula;
  if (colon != WideString::npos && (equals == WideString::npos || colon < equals)) {
    syntax = Formula.substr(0, colon);
    body = Formula.substr(colon + 1);
  }
  if (body.empty() || body[0] != u'=') return {};
  if (syntax == u"msoxl") return body;
  if (!syntax.empty() && syntax != u"of" && syntax != u"oooc") return {};
  const WideString converted = Converted(body.substr(1));
  return converted.empty() ? WideString() : u"=" + converted;
}
