#pragma once
// Elements of an Office file's XML by their local names.
#include <cstring>
#include <pugixml.hpp>

// A child by its name without the namespace prefix, which files choose freely.
inline pugi::xml_node LocalChild(const pugi::xml_node& Node, const char* LocalName) {
  for (pugi::xml_node c : Node.children()) {
    const char* name = c.name();
    const char* colon = std::strchr(name, ':');
    if (std::strcmp(colon ? colon + 1 : name, LocalName) == 0) return c;
  }
  return {};
}
