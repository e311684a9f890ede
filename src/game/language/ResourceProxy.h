#pragma once
// Reads one string file from the game's content and reports its text when the read completes.
#include <functional>
#include <memory>
#include <string>

class ResourceProxy : public std::enable_shared_from_this<ResourceProxy> {
 public:
  // Called with the file's text once it has been read; never called when the read fails.
  std::function<void(const std::string&)> onComplete;
  // Reads "font/resource_" + lang + ".xml" on the next step, as an asynchronous read would.
  void getAppResource(const std::string& lang);
};
