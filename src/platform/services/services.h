#pragma once
// Device and outside services the game calls: the save record, the device (keep-awake, full
// screen, open page, exit), the two ad networks and the share sheet. The desktop backend installs
// real stand-ins; tests and the replay tool install scriptable fakes.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace eng {

// A small persistent key-value record ("info"). Every assignment is written out at once to a
// temporary file of its own (created new, owner-only, never through a link) that is renamed into
// place, so a crash or kill never leaves a broken record and two games on one folder never spoil
// each other's writes. (Which game's values win is another matter: SaveClaim keeps a second game
// off the folder.)
//
// A record that is a symbolic link (or a chain of them) is written through: the temporary file is
// made in the folder of the file the link leads to and renamed onto that file, so the link stays
// and keeps leading to the record. A dangling link gets its record made where it points.
//
// The temporary files are named <name>.rec.thirty-rooms-tmp-XXXXXX (six letters or digits), a
// name nobody gives a file of their own. One of that form older than a minute is the leftover of
// a killed run and is removed after this record's first write; no other name is ever removed.
//
// A write that fails is logged once; the next failures stay quiet until a write has landed again.
//
// What reading finds:
// - no file (nor perhaps its folder): empty, the first run; the first write makes the folder.
// - a file that cannot be read (no permission, a read error) or anything that is not a regular
//   file (a folder, a named pipe, a device): empty for this run, one log line naming it, and the
//   record is left exactly as it is: no write of this run touches it (lastWriteOk() is false).
//   The open never waits, so a named pipe in its place cannot stop the game.
// - a malformed file (wrong header, bad lines, over 64 KiB): the good lines of a file with the
//   right header, else empty, and a log line; the first write replaces it and keeps the damaged
//   file beside it under the first free name of <name>.rec.bad, <name>.rec.bad.1, ...
//
// On disk: <dir>/<name>.rec, a text file whose first line is "# thirty-rooms save record v1",
// then one "key=value" per line, keys sorted, every line ending in a newline. Keys are
// [a-z_0-9]+; values are decimal ints ("-12") or "true"/"false". Reading also takes a leading
// UTF-8 byte-order mark, CR LF line ends and a last line without its newline. Setting a key
// outside [a-z_0-9]+ is ignored and logged.
class SaveRecord {
 public:
  using Value = std::variant<int, bool>;
  // dir: the folder that holds the record; name: the record's name ("info").
  SaveRecord(std::string dir, std::string name);
  bool has(const std::string& key) const { return values_.count(key) != 0; }
  std::optional<int> getInt(const std::string& key) const;
  std::optional<bool> getBool(const std::string& key) const;
  int getInt(const std::string& key, int fallback) const { return getInt(key).value_or(fallback); }
  bool getBool(const std::string& key, bool fallback) const { return getBool(key).value_or(fallback); }
  void setInt(const std::string& key, int v);
  void setBool(const std::string& key, bool v);
  const std::string& path() const { return path_; }
  // Everything the record holds, in key order.
  const std::map<std::string, Value>& values() const { return values_; }
  // False when the latest write did not reach the file (the value is still held in memory and
  // the next set tries again), and for every write while an unreadable record is left alone.
  bool lastWriteOk() const { return writeOk_; }
  // The per-user data folder: $THIRTY_ROOMS_SAVE_DIR, else $XDG_DATA_HOME/thirty-rooms (when
  // absolute), else $HOME/.local/share/thirty-rooms, else ./save.
  static std::string defaultDir();
  // A key the record accepts: one or more of a-z, 0-9 and '_'.
  static bool validKey(const std::string& key);

 private:
  void load();
  void write();
  bool keepDamagedCopy(const std::string& file);
  void removeStaleTemporaries(const std::string& file);
  std::string path_;
  std::map<std::string, Value> values_;
  bool writeOk_ = true;
  bool keepDamaged_ = false;  // the file read at start was malformed: keep it beside before replacing it
  bool leftAlone_ = false;    // the file at start could not be read: nothing is written this run
  bool tidied_ = false;       // leftovers of killed runs were removed after this record's first write
};

// Keeps one game per save folder: while a claim is held, a second claim on the same folder (from
// this process or any other) finds it in use. The claim is an advisory lock on the folder that
// holds the record's file (the folder of the file a linked record leads to, since that is where
// it is written), held for as long as the claim lives; the system drops it when the process ends,
// however it ends, so a killed game leaves nothing to clear by hand. Nothing is written for it.
// A folder that is missing is made first, as the record's first write would make it.
//
// A folder that cannot be locked (one the player may not read, a path through a file, a file
// system without locks) is not claimed: the game plays on it as it would without a claim, and
// nothing keeps a second game off it. A read-only folder can be claimed.
class SaveClaim {
 public:
  enum class State {
    Held,      // this claim holds the folder
    InUse,     // another claim holds it: this game must leave the record alone
    NotTaken,  // the folder could not be locked (why() says why)
  };
  // dir and name as for SaveRecord.
  SaveClaim(const std::string& dir, const std::string& name);
  ~SaveClaim();
  SaveClaim(const SaveClaim&) = delete;
  SaveClaim& operator=(const SaveClaim&) = delete;
  State state() const { return state_; }
  bool inUse() const { return state_ == State::InUse; }
  // The save folder as given, and the folder claimed (the same, unless the record is a link).
  const std::string& dir() const { return dir_; }
  const std::string& folder() const { return folder_; }
  const std::string& why() const { return why_; }

 private:
  std::string dir_, folder_, why_;
  State state_ = State::NotTaken;
  int fd_ = -1;
};

class Device {
 public:
  virtual ~Device() = default;
  virtual void keepAwake(bool on) = 0;
  // Immersive full screen where offered, else plain full screen. False only when a request was
  // made and failed: a device that keeps its window by the player's choice answers true.
  virtual bool requestFullScreen() = 0;
  // Opens an outside page in the system browser; false when it could not.
  virtual bool openPage(const std::string& url) = 0;
  // Ends the application with this exit code (at the end of the current step).
  virtual void exit(int code) = 0;
};

// The first network: a rewarded video with a ready check and show, and loaded/completed events.
class FirstAdNetwork {
 public:
  virtual ~FirstAdNetwork() = default;
  virtual bool setup(const std::string& gameId) = 0;  // false on failure
  virtual bool isReady() = 0;
  virtual void show() = 0;
  std::function<void()> onLoaded, onCompleted;
};

// The second network: banner, interstitial, and a second rewarded video with rewarded/closed events.
class SecondAdNetwork {
 public:
  virtual ~SecondAdNetwork() = default;
  virtual void setUnitIds(const std::string& bannerUnit, const std::string& interstitialUnit) = 0;
  virtual void showBanner() = 0;  // 300 x 250 at the middle of the right edge
  virtual void hideBanner() = 0;
  virtual bool bannerShown() const = 0;
  virtual void cacheInterstitial() = 0;
  virtual bool interstitialReady() = 0;
  virtual void showInterstitial() = 0;
  virtual void cacheRewarded(const std::string& unitId) = 0;
  virtual bool rewardedReady() = 0;
  virtual void showRewarded() = 0;
  std::function<void()> onRewarded, onClosed;
};

class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  // false when the sheet could not be shown.
  virtual bool share(const std::string& message, const std::string& defaultText, const std::string& link) = 0;
};

// Build settings: the ad ids and the two outside pages.
struct Settings {
  std::string firstGameId, secondBannerUnit, secondInterstitialUnit, secondRewardedUnit;
  std::string socialPage, storePage;
  static const Settings& get();
};

struct Services {
  std::shared_ptr<Device> device;
  std::shared_ptr<FirstAdNetwork> first;
  std::shared_ptr<SecondAdNetwork> second;
  std::shared_ptr<ShareSheet> share;
  static Services& get();
};

// --- Scriptable fakes (tests and the replay tool) -------------------------------------------

// openPage records every url and reports success for http:// and https:// urls only.
class FakeDevice : public Device {
 public:
  void keepAwake(bool on) override { awake = on; }
  bool requestFullScreen() override { return fullScreenOk; }
  bool openPage(const std::string& url) override;
  void exit(int code) override { exitCode = code; }
  bool awake = false, fullScreenOk = true;
  std::optional<int> exitCode;
  std::vector<std::string> pages;
};

// Ready or not is set by the script (showing or caching never changes it); a shown video
// reports its events at once.
class FakeFirstAdNetwork : public FirstAdNetwork {
 public:
  bool setup(const std::string& id) override;
  bool isReady() override { return ready; }
  void show() override;
  bool ready = true, setupOk = true;
  std::string gameId;
  int shows = 0;
};

class FakeSecondAdNetwork : public SecondAdNetwork {
 public:
  void setUnitIds(const std::string& b, const std::string& i) override;
  void showBanner() override;
  void hideBanner() override;
  bool bannerShown() const override { return banner; }
  void cacheInterstitial() override;
  bool interstitialReady() override { return interstitialIsReady; }
  void showInterstitial() override;
  void cacheRewarded(const std::string& unitId) override;
  bool rewardedReady() override { return rewardedIsReady; }
  void showRewarded() override;
  bool banner = false, interstitialIsReady = false, rewardedIsReady = false;
  // What the game asked, in order ("banner:show", "interstitial:cache", "rewarded:show" ...).
  std::vector<std::string> calls;
  std::string bannerUnit, interstitialUnit, rewardedUnit;
  // interstitialShows counts every show call (the game shows without asking whether one is
  // ready); rewardedShows counts only videos actually shown (ready at the call).
  int interstitialShows = 0, interstitialCaches = 0, rewardedShows = 0, rewardedCaches = 0;
};

class FakeShareSheet : public ShareSheet {
 public:
  bool share(const std::string& m, const std::string& t, const std::string& l) override;
  bool ok = true;
  std::vector<std::string> shared;  // "message|text|link"
};

// Installs the fakes into Services::get() and returns them.
struct Fakes {
  std::shared_ptr<FakeDevice> device;
  std::shared_ptr<FakeFirstAdNetwork> first;
  std::shared_ptr<FakeSecondAdNetwork> second;
  std::shared_ptr<FakeShareSheet> share;
};
Fakes installFakes();

}  // namespace eng
