#include "app/output_files.h"

#include <sys/stat.h>

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "app/file_identity.h"

namespace skyvolley {
namespace {

namespace fs = std::filesystem;

// A file the run reads or keeps, and how a refusal names it.
struct KeptFile {
  FileIdentity identity;
  std::string what;
};

struct Output {
  std::string given;  // "--events run.jsonl" or "--screenshot 120:menu.png", as on the command line
  fs::path file;
  FileIdentity identity;
};

std::vector<KeptFile> StoreAndScript(const Options& options, const fs::path& storeFile) {
  std::vector<KeptFile> kept;
  kept.push_back({IdentityOf(storeFile), "the preference store"});
  for (const char* companion : {"-wal", "-shm", "-journal"}) {
    fs::path file = storeFile;
    file += companion;
    kept.push_back(
        {IdentityOf(file), std::string("the preference store's ") + companion + " file"});
  }
  if (options.script) kept.push_back({IdentityOf(*options.script), "the input script (--script)"});
  return kept;
}

// Every file of the content by device and inode, with its path inside the content folder.
std::map<std::pair<dev_t, ino_t>, fs::path> ContentFiles(const fs::path& root) {
  std::map<std::pair<dev_t, ino_t>, fs::path> files;
  std::error_code ec;
  // Links to folders are not walked: the loader reads nothing outside the root through one, and
  // what they lead to inside it is walked where it lies.
  for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec),
       end;
       !ec && it != end; it.increment(ec)) {
    struct stat info {};
    if (::stat(it->path().c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
      files.emplace(std::pair{info.st_dev, info.st_ino}, it->path().lexically_relative(root));
    }
  }
  return files;
}

eng::Error Refusal(const Output& output, const std::string& why) {
  std::error_code ec;
  fs::path resolved = fs::weakly_canonical(FollowLinks(output.file), ec);
  if (ec) resolved = FollowLinks(output.file);
  return {output.given, "resolves to " + resolved.string() + ", " + why};
}

}  // namespace

eng::Result<> CheckOutputFiles(const Options& options, const fs::path& storeFile,
                               const fs::path& contentRoot) {
  std::vector<Output> outputs;
  if (options.events) {
    outputs.push_back({"--events " + options.events->string(), *options.events, {}});
  }
  for (const ScreenshotRequest& shot : options.screenshots) {
    outputs.push_back(
        {"--screenshot " + std::to_string(shot.frame) + ":" + shot.file.string(), shot.file, {}});
  }
  if (outputs.empty()) return {};

  const std::vector<KeptFile> kept = StoreAndScript(options, storeFile);
  std::optional<std::map<std::pair<dev_t, ino_t>, fs::path>> content;
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    Output& output = outputs[i];
    output.identity = IdentityOf(output.file);
    if (const std::string kind = OutputKindProblem(FollowLinks(output.file)); !kind.empty()) {
      return Refusal(output, "which is " + kind + ": outputs go to a regular file or a terminal");
    }
    for (const KeptFile& file : kept) {
      if (output.identity == file.identity) {
        return Refusal(output, "which is " + file.what + ": an output never overwrites it");
      }
    }
    for (std::size_t j = 0; j < i; ++j) {
      if (output.identity == outputs[j].identity) {
        return Refusal(output, "which " + outputs[j].given + " writes too");
      }
    }
    // Only an existing file can be one of the content's.
    if (output.identity.name.empty()) {
      if (!content) content = ContentFiles(contentRoot);
      const auto found = content->find({output.identity.device, output.identity.inode});
      if (found != content->end()) {
        return Refusal(output, "which is the content file " + found->second.string() +
                                   ": an output never overwrites it");
      }
    }
  }
  return {};
}

}  // namespace skyvolley
