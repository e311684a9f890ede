#pragma once
// Rewarded videos that open a room's hints, and the interstitial pacing of room entries.
// Every hint but the two free ones of room 1 costs one watched video: the first network is asked
// first, the second one as a fallback; a completed video opens one more hint and shows it.

class Ads_reward {
 public:
  enum class VideoEvent { Rewarded, Closed };

  // Subscribes to both networks' video events (once, for the whole run).
  void Create_reward();
  // Plays a rewarded video: the first network's when it has one ready, else the second's.
  void btn_click();
  // The second network's video, or a request to load one when it has none ready.
  void Show_FallbackVideo();
  // The reward: opens one more hint (at most two) and shows it in the current room.
  void OPEN_HINT();

  void onAdReceived();
  void onAdCompleted();
  void onVideoEvent(VideoEvent e);
};

// The interstitial pacing step that begins every room entry, replays included: the counter counts
// up to 8 (caching an interstitial on the way, at 1); at 8 an interstitial shows and it starts at 1.
void roomEntryPacing();
// The intro's pacing step before room 1 (threshold 5; a show at 0 as well). Returns whether an
// interstitial is ready, in which case the intro waits 700 ms before entering room 1.
bool introPacing();
