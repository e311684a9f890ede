/*
 * Tests the shipped files one after another and gives up at the first one that fails. Each helper
 * returns an empty string for a good file and otherwise a ready message starting with the path, so
 * firstProblem only has to pass on the first non-empty answer. The order is fixed: font, strings,
 * boot pictures, the registry in its own order, then sounds.
 */
#include "Asset/ContentCheck.h"

#include <pugixml.hpp>

#include <map>
#include <vector>

#include "Asset/AssetEmbeds.h"
#include "Main.h"
#include "assets/assets.h"
#include "core/texture.h"

namespace {

std::string readable(const std::string& path, std::string& bytes) {
  if (!eng::readFile(path, bytes)) return path + ": missing or unreadable";
  if (bytes.empty()) return path + ": empty";
  return "";
}

std::string checkFont(const std::string& path) {
  std::string bytes;
  if (auto why = readable(path, bytes); !why.empty()) return why;
  // TrueType, OpenType and font collections begin with one of these tags.
  const std::string tag = bytes.substr(0, 4);
  // The first tag holds zero bytes, so its length is given explicitly; built from the bare literal
  // the string would end at the first zero and be empty. A file shorter than four bytes yields a
  // shorter tag and matches none of them.
  if (tag != std::string("\0\1\0\0", 4) && tag != "OTTO" && tag != "true" && tag != "ttcf")
    return path + ": not a font file";
  return "";
}

std::string checkStrings(const std::string& path) {
  std::string bytes;
  if (auto why = readable(path, bytes); !why.empty()) return why;
  pugi::xml_document doc;
  auto res = doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_doctype);
  if (!res) return path + ": not well-formed XML (" + res.description() + ")";
  // One element with a "key" attribute directly under the root is enough; deeper elements are not
  // looked at.
  for (auto el = doc.document_element().first_child(); el; el = el.next_sibling())
    if (el.type() == pugi::node_element && el.attribute("key")) return "";
  return path + ": holds no entries";
}

std::string checkPicture(const std::string& path) {
  std::string err;
  return eng::checkPngFile(path, err) ? "" : err;
}

// A frame list is checked against the size of its picture, "img_x" for "xml_x".
std::string checkFrameList(const std::string& path, const std::string& picturePath) {
  std::string bytes;
  if (auto why = readable(path, bytes); !why.empty()) return why;
  uint32_t w = 0, h = 0;
  if (!eng::readPngSize(picturePath, w, h)) return picturePath + ": not a PNG picture (the picture of " + path + ")";
  std::map<std::string, eng::Rect> frames;
  std::vector<std::string> problems;
  bool ok = eng::TextureAtlas::readFrames(bytes, static_cast<float>(w), static_cast<float>(h), path, frames, problems);
  // The specific complaint goes first, so "holds no frames" is reported only when the reader
  // listed no problem.
  if (!problems.empty()) return problems.front();
  if (!ok || frames.empty()) return path + ": holds no frames";
  return "";
}

}  // namespace

namespace ContentCheck {

std::string firstProblem() {
  using Kind = eng::AssetManager::Kind;
  if (auto why = checkFont(eng::contentPath("font/NanumGothicBold.ttf")); !why.empty()) return why;
  if (auto why = checkStrings(eng::contentPath("font/resource_kr.xml")); !why.empty()) return why;
  for (const auto& m : AssetEmbeds::bootPictures())
    if (auto why = checkPicture(eng::contentPath(m.path)); !why.empty()) return why;

  // Collected in a pass of its own, so a frame list may stand before its picture in the registry.
  std::map<std::string, std::string> pictures;
  for (const auto& m : AssetEmbeds::members())
    if (m.kind == Kind::Picture) pictures[m.name] = eng::contentPath(m.path);
  for (const auto& m : AssetEmbeds::members()) {
    std::string why;
    if (m.kind == Kind::Picture) {
      why = checkPicture(eng::contentPath(m.path));
    } else {
      // "xml_tornado" loses its four-character prefix and is looked up as "img_tornado"; a name
      // without the prefix is kept whole behind "img_".
      auto pic = pictures.find("img_" + m.name.substr(m.name.rfind("xml_", 0) == 0 ? 4 : 0));
      why = pic == pictures.end() ? eng::contentPath(m.path) + ": no picture of its own in the registry"
                                  : checkFrameList(eng::contentPath(m.path), pic->second);
    }
    if (!why.empty()) return why;
  }
  // Sounds are only tested for being readable and not empty; their format is not examined.
  for (const auto& s : Main::SOUNDS) {
    std::string bytes;
    if (auto why = readable(eng::contentPath(s.file), bytes); !why.empty()) return why;
  }
  return "";
}

}  // namespace ContentCheck
