#pragma once
// Templates (something that can be instantiated any number of times) and the resource store.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace eng {

class GameObject;

/// Builds a copy into a fresh root object: adds components, children, values.
struct Template {
  std::string name;
  std::function<void(GameObject& root)> build;
};
using TemplateRef = std::shared_ptr<const Template>;

/// Makes a template from a name and a build function.
inline TemplateRef MakeTemplate(std::string name, std::function<void(GameObject&)> build) {
  return std::make_shared<const Template>(Template{std::move(name), std::move(build)});
}

/// The resource store: templates and other shared assets by path ("UI/Price", "VFX/BloodHit").
class Resources {
 public:
  void RegisterTemplate(const std::string& path, TemplateRef t) { templates_[path] = std::move(t); }
  /// The template at path, or empty when nothing is registered there.
  TemplateRef LoadTemplate(const std::string& path) const {
    auto it = templates_.find(path);
    return it == templates_.end() ? nullptr : it->second;
  }
  bool HasTemplate(const std::string& path) const { return templates_.count(path) != 0; }
  const std::map<std::string, TemplateRef>& Templates() const { return templates_; }

  /// Any other shared asset (textures, sprites, clips, fonts) by type and path.
  template <class T>
  void RegisterAsset(const std::string& path, std::shared_ptr<T> asset) {
    assets_[{std::type_index(typeid(T)), path}] = std::move(asset);
  }
  template <class T>
  std::shared_ptr<T> LoadAsset(const std::string& path) const {
    auto it = assets_.find({std::type_index(typeid(T)), path});
    return it == assets_.end() ? nullptr : std::static_pointer_cast<T>(it->second);
  }

 private:
  std::map<std::string, TemplateRef> templates_;
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> assets_;
};

}  // namespace eng
