/*
 * Defers the file read to a zero-delay timeout, then passes the bytes to onComplete or reports the
 * failure.
 */
#include "language/ResourceProxy.h"

#include "assets/assets.h"
#include "core/engine.h"
#include "core/failure.h"
#include "core/log.h"

// The proxy must be owned by a shared_ptr, or the weak pointer is empty and nothing is read.
void ResourceProxy::getAppResource(const std::string& lang) {
  std::string path = eng::contentPath("font/resource_" + lang + ".xml");
  eng::setTimeout(
      [weak = weak_from_this(), path] {
        auto self = weak.lock();
        if (!self) return;  // the table was dropped before the read
        std::string bytes, why;
        if (!eng::readFile(path, bytes, &why)) {
          eng::log("언어 로드 실패: " + path);
          eng::contentFailure(path + ": " + why);
          return;
        }
        if (self->onComplete) self->onComplete(bytes);
      },
      0);
}
