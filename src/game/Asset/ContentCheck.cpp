#include "Asset/ContentCheck.h"

#include <pugixml.hpp>

#include <map>
#include <set>
#include <vector>

#include "Asset/AssetEmbeds.h"
#include "Asset/BuiltFrames.h"
#include "Main.h"
#include "assets/assets.h"
#include "core/texture.h"
#include "language/FixedTexts.h"
#include "language/ResourceApplication.h"
#include "language/StringKeys.h"
#include "media/mp3.h"

namespace {

std::string readable(const std::string& path, std::string& bytes) {
  std::string why;
  if (!eng::readFile(path, bytes, &why)) return path + ": " + why;
  if (bytes.empty()) return path + ": empty";
  return "";
}

std::string checkFont(const std::string& path) {
  std::string bytes;
  if (auto why = readable(path, bytes); !why.empty()) return why;
  // TrueType, OpenType and font collections begin with one of these tags.
  const std::string tag = bytes.substr(0, 4);
  if (tag != std::string("\0\1\0\0", 4) && tag != "OTTO" && tag != "true" && tag != "ttcf")
    return path + ": not a font file";
  if (tag == "ttcf") return "";
  // The table directory: every table must lie within the file, or the file was cut off (the
  // text backend reads the glyphs past a cut as empty ones and draws nothing for them).
  auto be = [&](size_t at, int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
  };
  if (bytes.size() < 12) return path + ": cut off (no table directory)";
  const uint32_t tables = be(4, 2);
  if (bytes.size() < 12 + 16 * size_t{tables}) return path + ": cut off (inside its table directory)";
  for (uint32_t i = 0; i < tables; ++i) {
    const size_t rec = 12 + 16 * size_t{i};
    const uint64_t end = uint64_t{be(rec + 8, 4)} + be(rec + 12, 4);
    if (end > bytes.size())
      return path + ": cut off (its table '" + bytes.substr(rec, 4) + "' ends at byte " + std::to_string(end) +
             ", the file has " + std::to_string(bytes.size()) + ")";
  }
  return "";
}

// The string file must be well-formed and hold an entry for every key the game reads; the
// distinct characters of its texts come back in `characters` (each one UTF-8 sequence), for the
// font check.
std::string checkStrings(const std::string& path, std::set<std::string>& characters) {
  std::string bytes;
  if (auto why = readable(path, bytes); !why.empty()) return why;
  // Read by the game's own rules, so the check sees the table the game will see.
  std::map<std::string, std::string> entries;
  if (!ResourceApplication::parse(bytes, entries)) {
    pugi::xml_document doc;
    auto res = doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_doctype);
    return path + ": not well-formed XML (" + res.description() + ")";
  }
  if (entries.size() <= (entries.count("") ? 1u : 0u)) return path + ": holds no entries";
  for (const auto& key : StringKeys::all())
    if (!entries.count(key)) return path + ": no entry for the key '" + key + "'";
  characters.clear();
  for (const auto& [key, text] : entries) {
    if (key.empty()) continue;  // the comment element, never shown
    for (size_t i = 0; i < text.size();) {
      size_t n = 1;  // the lead byte and its continuation bytes
      while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
      if (text[i] != '\n' && text[i] != '\r' && text[i] != '\t') characters.insert(text.substr(i, n));
      i += n;
    }
  }
  return "";
}

// The sample the font must draw: every text the game draws from its own code (the fixed-text
// table, the stand-ins' texts with it), one a line, then every character of the string file, in
// lines short enough to draw one at a time.
std::string fontSample(const std::set<std::string>& characters) {
  std::string sample;
  for (const std::string& text : FixedTexts::all()) sample += text + "\n";
  size_t inLine = 0;
  for (const auto& c : characters) {
    if (inLine++ % 64 == 0) sample += '\n';
    sample += c;
  }
  return sample;
}

std::string checkPicture(const std::string& path) {
  std::string err;
  return eng::checkPngFile(path, err) ? "" : err;
}

const BuiltFrames::List* builtFrames(const std::string& frameList) {
  for (const auto& l : BuiltFrames::lists())
    if (frameList == l.frameList) return &l;
  return nullptr;
}

// A frame list is checked against the size of its picture, "img_x" for "xml_x", and must hold
// every frame its atlas was built with.
std::string checkFrameList(const std::string& name, const std::string& path, const std::string& picturePath) {
  std::string bytes;
  if (auto why = readable(path, bytes); !why.empty()) return why;
  uint32_t w = 0, h = 0;
  if (!eng::readPngSize(picturePath, w, h)) return picturePath + ": not a PNG picture (the picture of " + path + ")";
  std::map<std::string, eng::Rect> frames;
  std::vector<std::string> problems;
  bool ok = eng::TextureAtlas::readFrames(bytes, static_cast<float>(w), static_cast<float>(h), path, frames, problems);
  if (!problems.empty()) return problems.front();
  if (!ok || frames.empty()) return path + ": holds no frames";
  const BuiltFrames::List* built = builtFrames(name);
  if (!built) return path + ": no atlas of the game is built with this frame list";
  for (const char* frame : built->frames)
    if (!frames.count(frame)) return path + ": no frame '" + frame + "' (the game draws it)";
  return "";
}

}  // namespace

namespace ContentCheck {

std::string firstProblem(const FontCheck& fontCheck) {
  using Kind = eng::AssetManager::Kind;
  const std::string font = eng::contentPath("font/NanumGothicBold.ttf");
  if (auto why = checkFont(font); !why.empty()) return why;
  std::set<std::string> characters;
  if (auto why = checkStrings(eng::contentPath("font/resource_kr.xml"), characters); !why.empty()) return why;
  if (fontCheck)
    if (auto why = fontCheck(font, fontSample(characters)); !why.empty()) return why;
  for (const auto& m : AssetEmbeds::bootPictures())
    if (auto why = checkPicture(eng::contentPath(m.path)); !why.empty()) return why;

  std::map<std::string, std::string> pictures;
  for (const auto& m : AssetEmbeds::members())
    if (m.kind == Kind::Picture) pictures[m.name] = eng::contentPath(m.path);
  for (const auto& m : AssetEmbeds::members()) {
    std::string why;
    if (m.kind == Kind::Picture) {
      why = checkPicture(eng::contentPath(m.path));
    } else {
      auto pic = pictures.find("img_" + m.name.substr(m.name.rfind("xml_", 0) == 0 ? 4 : 0));
      why = pic == pictures.end() ? eng::contentPath(m.path) + ": no picture of its own in the registry"
                                  : checkFrameList(m.name, eng::contentPath(m.path), pic->second);
    }
    if (!why.empty()) return why;
  }
  // Every sound is MP3, and only ever played as one: the sound backend refuses what this refuses.
  for (const auto& s : Main::SOUNDS) {
    const std::string path = eng::contentPath(s.file);
    std::string bytes;
    if (auto why = readable(path, bytes); !why.empty()) return why;
    if (auto why = eng::mp3Problem(bytes); !why.empty()) return path + ": " + why;
  }
  return "";
}

}  // namespace ContentCheck
