#include "platform/office/XlsxPrefixes.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

struct TUsualPrefix {
  const char* Namespace;
  const char* Prefix;
};

// The namespaces the reader asks for by name, in both forms of the format, with their usual prefix.
constexpr TUsualPrefix kUsualPrefixes[] = {
    {"http://schemas.openxmlformats.org/spreadsheetml/2006/main", ""},
    {"http://purl.oclc.org/ooxml/spreadsheetml/main", ""},
    {"http://schemas.openxmlformats.org/package/2006/relationships", ""},
    {"http://schemas.openxmlformats.org/officeDocument/2006/relationships", "r"},
    {"http://purl.oclc.org/ooxml/officeDocument/relationships", "r"},
};

// The usual prefix of a namespace; null for a namespace the reader does not name.
const char* UsualPrefix(std::string_view Namespace) {
  for (const TUsualPrefix& usual : kUsualPrefixes)
    if (Namespace == usual.Namespace) return usual.Prefix;
  return nullptr;
}

struct TBinding {
  std::string Prefix;  // empty for the default namespace
  std::string Namespace;
};

constexpr std::string_view kDeclaration = "xmlns";

// The declaration that starts at At ("xmlns:p=\"...\"" or "xmlns=\"...\""), false when none does.
bool DeclarationAt(std::string_view Text, size_t At, TBinding& Binding) {
  size_t i = At + kDeclaration.size();
  Binding.Prefix.clear();
  if (i < Text.size() && Text[i] == ':') {
    const size_t end = Text.find_first_of("= \t\r\n", i + 1);
    if (end == std::string_view::npos) return false;
    Binding.Prefix = Text.substr(i + 1, end - i - 1);
    i = end;
  }
  while (i < Text.size() && std::strchr(" \t\r\n", Text[i]) != nullptr) ++i;
  if (i >= Text.size() || Text[i] != '=') return false;
  ++i;
  while (i < Text.size() && std::strchr(" \t\r\n", Text[i]) != nullptr) ++i;
  if (i >= Text.size() || (Text[i] != '"' && Text[i] != '\'')) return false;
  const size_t end = Text.find(Text[i], i + 1);
  if (end == std::string_view::npos) return false;
  Binding.Namespace = Text.substr(i + 1, end - i - 1);
  return true;
}

// True when the text binds one of the reader's namespaces to another prefix than the usual one.
bool BindsUnusualPrefixes(std::string_view Text) {
  TBinding binding;
  for (size_t at = Text.find(kDeclaration); at != std::string_view::npos; at = Text.find(kDeclaration, at + 1)) {
    if (!DeclarationAt(Text, at, binding)) continue;
    const char* usual = UsualPrefix(binding.Namespace);
    if (usual != nullptr && binding.Prefix != usual) return true;
  }
  return false;
}

// The bindings in force at the node being visited, innermost last, each with the depth of the
// element that declared it.
class TBindings {
 public:
  // Drops what elements no longer around the node at Depth declared, and adds the node's own.
  void Enter(const pugi::xml_node& Node, int Depth) {
    while (!FBindings.empty() && FBindings.back().second >= Depth) FBindings.pop_back();
    for (pugi::xml_attribute a : Node.attributes()) {
      const std::string_view name = a.name();
      if (name == kDeclaration)
        FBindings.push_back({{"", a.value()}, Depth});
      else if (name.starts_with("xmlns:"))
        FBindings.push_back({{std::string(name.substr(kDeclaration.size() + 1)), a.value()}, Depth});
    }
  }
  // The namespace a prefix stands for; empty when it is not bound.
  std::string_view NamespaceOf(std::string_view Prefix) const {
    for (auto b = FBindings.rbegin(); b != FBindings.rend(); ++b)
      if (b->first.Prefix == Prefix) return b->first.Namespace;
    return {};
  }

 private:
  std::vector<std::pair<TBinding, int>> FBindings;
};

// A qualified name with the usual prefix of its namespace; empty when it keeps its own. An
// attribute without a prefix has no namespace; an element without one has the default namespace.
std::string UsualName(const TBindings& Bindings, std::string_view Name, bool Element) {
  const size_t colon = Name.find(':');
  if (colon == std::string_view::npos && !Element) return {};
  const std::string_view prefix = colon == std::string_view::npos ? std::string_view() : Name.substr(0, colon);
  if (prefix == kDeclaration) return {};
  const char* usual = UsualPrefix(Bindings.NamespaceOf(prefix));
  if (usual == nullptr || prefix == usual) return {};
  const std::string_view local = colon == std::string_view::npos ? Name : Name.substr(colon + 1);
  return *usual == '\0' ? std::string(local) : std::string(usual) + ":" + std::string(local);
}

class TPrefixRenamer : public pugi::xml_tree_walker {
 public:
  bool for_each(pugi::xml_node& Node) override {
    if (Node.type() != pugi::node_element) return true;
    FBindings.Enter(Node, depth());
    if (std::string name = UsualName(FBindings, Node.name(), true); !name.empty()) Node.set_name(name.c_str());
    for (pugi::xml_attribute a : Node.attributes())
      if (std::string name = UsualName(FBindings, a.name(), false); !name.empty()) a.set_name(name.c_str());
    return true;
  }

 private:
  TBindings FBindings;
};

}  // namespace

void UseUsualXlsxPrefixes(pugi::xml_document& Document, std::string_view Text) {
  if (!BindsUnusualPrefixes(Text)) return;
  TPrefixRenamer renamer;
  Document.traverse(renamer);
}
