#pragma once
// The asset manager: a queue of pictures and frame lists loaded by worker threads while the loop
// runs, handed over on the loop thread in queue order with a progress ratio, then fetched by
// name. A missing or undecodable file is logged by name and loads as nothing; it never stops the
// game.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/texture.h"

namespace eng {

// The largest picture the game takes, on either side. Decoding a bigger one is refused from the
// file's header, before any pixels are allocated.
constexpr int kMaxPictureSide = 4096;
// A PNG's size from its header; false when the file is not a PNG or cannot be read.
bool readPngSize(const std::string& path, uint32_t& width, uint32_t& height);
// Checks a PNG without decoding it: the signature, a header within kMaxPictureSide, and every
// chunk whole (length and checksum) up to the end chunk, so a cut-off or damaged file fails.
// False with err naming the file.
bool checkPngFile(const std::string& path, std::string& err);

// Decodes a picture file; the backend installs one (SDL_image). Returns null and sets err on
// failure. A PNG larger than kMaxPictureSide on a side is refused before the decoder sees it.
using ImageDecoder = std::function<std::shared_ptr<PixelBuffer>(const std::string& path, std::string& err)>;
void setImageDecoder(ImageDecoder d);
// Runs on each loading worker thread as it ends, after its last decode: the decoder's library
// frees what it keeps per thread there (an error message set on that thread, for one).
void setDecoderThreadExit(std::function<void()> f);
std::shared_ptr<PixelBuffer> decodeImage(const std::string& path, std::string& err);
// Decodes a picture file only to learn its size and whether it is opaque, keeping no pixels: what
// a load that keeps no decoded pixels needs, with one picture's buffer in memory instead of two.
// Without one installed, the decoder serves (and its pixels are dropped).
void setImageProber(ImageDecoder p);
std::shared_ptr<PixelBuffer> probeImage(const std::string& path, std::string& err);

// The largest content file the game takes: 64 MB, far above the largest it ships (the font, under
// 5 MB; a music track is about half a megabyte). A file past it is broken content.
constexpr uint64_t kMaxContentFileBytes = uint64_t{64} << 20;

// Reads a whole file; false when it cannot be read, with why (when given) saying so. Only a
// regular file is read: the open never blocks, so a named pipe, a folder or a device in the place
// of a file is refused at once ("not a regular file (a named pipe)") instead of holding the game
// up for good. A file larger than kMaxContentFileBytes is refused from its size before any of it
// is read ("too large (...)"), so a huge file costs neither time nor memory. Every content file
// is read through here (the decoders, the sound and the font backends take the bytes from it).
bool readFile(const std::string& path, std::string& out, std::string* why = nullptr);

// The folder that holds the game's content (pictures/, atlases/, sound/, font/ ...).
const std::string& contentRoot();
void setContentRoot(std::string dir);
std::string contentPath(const std::string& relative);

// Whether loaded pictures keep their decoded pixels (the default). The window turns this off:
// each picture is still decoded at load (so a broken file shows then), but only its file is kept,
// and the renderer decodes it again when it first draws it, so pictures not on screen cost no
// decoded memory.
void setKeepDecodedPictures(bool keep);
bool keepDecodedPictures();

class AssetManager {
 public:
  AssetManager() = default;
  ~AssetManager();  // waits for the workers of an unfinished load
  AssetManager(const AssetManager&) = delete;
  AssetManager& operator=(const AssetManager&) = delete;

  enum class Kind { Picture, Xml };
  // Queues a file for the next loadQueue; ignored (with a log line) while a load runs.
  void enqueue(const std::string& name, const std::string& path, Kind kind);
  size_t queued() const { return queue_.size(); }
  // Starts loading the queue on worker threads: each step then takes over the next perStep files,
  // in queue order, and reports the share taken so far; 1 is reported exactly once, when
  // everything has been tried. Progress is only ever reported from step(), on the loop thread,
  // and a step waits for a file the workers have not finished yet, so a load takes the same
  // steps on every machine (the virtual clock of tests stays in step with it).
  void loadQueue(std::function<void(double)> onProgress, size_t perStep = 8);
  bool loading() const { return loading_; }
  // Takes over what the workers finished (the engine calls it once per step while loading).
  void step();

  TexturePtr getTexture(const std::string& name) const;  // null and a log line when absent
  std::optional<std::string> getXml(const std::string& name) const;
  bool hasTexture(const std::string& name) const { return textures_.count(name) != 0; }
  void addTexture(const std::string& name, TexturePtr t) { textures_[name] = std::move(t); }
  const std::vector<std::string>& errors() const { return errors_; }

 private:
  struct Item {
    std::string name, path;
    Kind kind;
  };
  // What a worker made of one item.
  struct Result {
    std::shared_ptr<PixelBuffer> pixels;
    std::string text, error;
    bool ok = false, ready = false;
  };
  void work();
  static Result loadItem(const Item& item, bool keepDecoded);
  void joinWorkers();

  std::vector<Item> queue_;
  std::vector<Result> results_;  // one per queue item; ready is guarded by mutex_
  std::mutex mutex_;
  std::condition_variable readyCv_;
  std::atomic<size_t> next_{0};
  std::vector<std::thread> workers_;
  bool keepDecoded_ = true;
  size_t total_ = 0, done_ = 0, perStep_ = 8;
  bool loading_ = false;
  std::function<void(double)> onProgress_;
  std::map<std::string, TexturePtr> textures_;
  std::map<std::string, std::string> xml_;
  std::vector<std::string> errors_;
};

}  // namespace eng
