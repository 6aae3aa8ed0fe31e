// BuildIndexSource: the engine's scenes by build index, as content/build.json lists them.
//
//   {"scenes": ["scenes/boot.json", "scenes/game.json"]}     index 0 is the boot scene
//
//   eng::BuildIndexSource scenes(loader);
//   engine.SetSceneSource(&scenes);
//   engine.LoadSceneAsync(1);
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/content_loader.h"
#include "engine/core/engine.h"

namespace eng {

// The scene files build.json lists, in build-index order (relative to the content root); every
// problem of build.json is added to `errors` (a bad list gives no scenes at all).
std::vector<std::filesystem::path> ReadBuildIndex(const ContentLoader& loader,
                                                  std::vector<Error>& errors);

class BuildIndexSource final : public SceneSource {
 public:
  // Reads build.json now; its problems go to the "content" log. The loader must outlive this.
  explicit BuildIndexSource(const ContentLoader& loader);

  // Loads scene `buildIndex`. nullptr when the index is out of range or the file has errors;
  // each problem is one error line of the "content" log. Safe on a worker thread.
  std::shared_ptr<const Blueprint> Prepare(int buildIndex) const override;

  // How many scenes build.json lists, and their files in build-index order.
  int SceneCount() const { return static_cast<int>(scenes_.size()); }
  const std::vector<std::filesystem::path>& Scenes() const { return scenes_; }

 private:
  const ContentLoader* loader_;
  std::vector<std::filesystem::path> scenes_;
};

}  // namespace eng
