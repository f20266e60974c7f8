#pragma once

#include <map>
#include <string>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

// Named shader properties. Graphics share a material through a shared_ptr, as copies of a
// template do; give one graphic its own with std::make_shared<Material>(*shared).
class Material : public Object {
  public:
    explicit Material(std::string name = "") : name(std::move(name)) {}
    Material(const Material&) = default;

    std::string name;

    void SetFloat(const std::string& property, float value) { floats_[property] = value; }
    // 0 for a property never set.
    float GetFloat(const std::string& property) const {
        auto it = floats_.find(property);
        return it != floats_.end() ? it->second : 0.0f;
    }
    void SetColor(const std::string& property, Color value) { colors_[property] = value; }
    // Transparent black for a property never set.
    Color GetColor(const std::string& property) const {
        auto it = colors_.find(property);
        return it != colors_.end() ? it->second : Color{0, 0, 0, 0};
    }
    // The offset of a texture's coordinates; scrolling it animates a line or a surface.
    void SetTextureOffset(const std::string& property, Vec2 value) { offsets_[property] = value; }
    // (0, 0) for a property never set.
    Vec2 GetTextureOffset(const std::string& property) const {
        auto it = offsets_.find(property);
        return it != offsets_.end() ? it->second : Vec2{};
    }
    // Whole-number properties, such as a shader's arc switches.
    void SetInt(const std::string& property, int value) { ints_[property] = value; }
    // 0 for a property never set.
    int GetInt(const std::string& property) const {
        auto it = ints_.find(property);
        return it != ints_.end() ? it->second : 0;
    }
    bool HasProperty(const std::string& property) const {
        return floats_.count(property) > 0 || colors_.count(property) > 0 ||
               offsets_.count(property) > 0 || ints_.count(property) > 0;
    }

  private:
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
    std::map<std::string, Vec2> offsets_;
    std::map<std::string, int> ints_;
};

}  // namespace engine
