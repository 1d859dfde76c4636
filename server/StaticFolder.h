#pragma once
// The web build's files, served from one folder so that the page and the service share an
// origin. Only regular files inside the folder are ever found: no "..", and a symbolic link
// counts only when what it names is inside the folder too. A file's precompressed sibling
// (".br", ".gz") is chosen when the browser accepts that encoding.

#include <optional>
#include <string>

namespace scores {

struct StaticFile {
  std::string path;         // on disk
  std::string contentType;  // of the file asked for, whatever its encoding
  std::string encoding;     // "br", "gzip" or empty
};

class StaticFolder {
 public:
  // Nothing is found when `folder` is not a folder.
  explicit StaticFolder(const std::string& folder);
  // The file for a request's (decoded) path; "/" and a path ending in "/" mean its index.html.
  std::optional<StaticFile> find(const std::string& requestPath,
                                 const std::string& acceptEncoding) const;
  static std::string contentType(const std::string& path);

 private:
  // The file's real path when it is a regular file inside the folder.
  std::optional<std::string> inside(const std::string& relative) const;
  std::string root_;  // canonical
};

}  // namespace scores
