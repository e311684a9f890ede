#pragma once
// The string table: every story line, caption, hint and dialogue line by key, read from the
// string file. A key the table does not hold, and every key before the file has been read (or
// when it cannot be read), gives an empty text.
#include <map>
#include <memory>
#include <string>

class ResourceProxy;

class ResourceApplication {
 public:
  std::string _language;
  // Starts reading the file of _language; nothing waits for it.
  void Load_language();
  // The table, looked up by key.
  const std::map<std::string, std::string>& Get_Resource() const { return resourceArray; }
  std::string get(const std::string& key) const;

  // Parses a string file's text; false (and the table left as it was) when it is not well-formed.
  bool onCompleteResource(const std::string& xmlText);
  // The table a string file's text makes, by the same rules; false when it is not well-formed.
  static bool parse(const std::string& xmlText, std::map<std::string, std::string>& table);

  static inline std::map<std::string, std::string> resourceArray;

 private:
  std::shared_ptr<ResourceProxy> proxy_;
};
