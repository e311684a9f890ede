/*
 * Fills one string table that every instance shares, as resourceArray is static. Load_language
 * gives the proxy a callback; the arriving text is parsed into a scratch map that replaces the
 * table only on success, and get reads whichever table was stored last.
 */
#include "language/ResourceApplication.h"

#include <pugixml.hpp>

#include "core/failure.h"
#include "core/log.h"
#include "language/ResourceProxy.h"

namespace {
std::string trim(const std::string& s) {
  const char* ws = " \t\r\n";
  size_t b = s.find_first_not_of(ws);
  if (b == std::string::npos) return "";
  // Some non-blank character exists here, so e is at least b: " ab " gives b 1, e 2 and a length
  // of 2.
  size_t e = s.find_last_not_of(ws);
  return s.substr(b, e - b + 1);
}
}  // namespace

void ResourceApplication::Load_language() {
  proxy_ = std::make_shared<ResourceProxy>();
  // The pending read holds only a weak pointer, so loading again before it runs drops the earlier
  // proxy and its callback.
  proxy_->onComplete = [this](const std::string& text) {
    if (!onCompleteResource(text)) eng::contentFailure("font/resource_" + _language + ".xml: not a string file");
  };
  proxy_->getAppResource(_language);
}

bool ResourceApplication::onCompleteResource(const std::string& xmlText) {
  std::map<std::string, std::string> table;
  if (!parse(xmlText, table)) return false;
  resourceArray = std::move(table);
  return true;
}

bool ResourceApplication::parse(const std::string& xmlText, std::map<std::string, std::string>& table) {
  pugi::xml_document doc;
  // The document type declaration is read and skipped; entities are not expanded from it.
  auto res = doc.load_buffer(xmlText.data(), xmlText.size(), pugi::parse_default | pugi::parse_doctype);
  if (!res) {
    eng::log(std::string("언어 로드 실패: ") + res.description());
    return false;
  }
  pugi::xml_node root = doc.document_element();
  table.clear();
  for (pugi::xml_node el = root.first_child(); el; el = el.next_sibling()) {
    if (el.type() != pugi::node_element) continue;  // XML comments are not entries
    // A repeated key keeps its last text; an element without a key attribute is stored under the
    // empty key.
    table[el.attribute("key").as_string()] = trim(el.text().as_string());
  }
  return true;
}

std::string ResourceApplication::get(const std::string& key) const {
  auto it = resourceArray.find(key);
  return it == resourceArray.end() ? std::string() : it->second;
}
