#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Image.h"

namespace engine {

// A picture that nodes draw: its pixels in memory and the name it was loaded under. Renderers keep their own
// device copies keyed by `getUid` and `getVersion`; observers hear when a texture goes away so they can drop
// them. One pixel is one design unit.
class Texture : public Ref {
public:
    // Autoreleased. `name` is the file the picture came from (empty for pictures made in memory).
    static Texture* create(Image image, std::string name = {});
    ~Texture() override;

    const Image& getImage() const { return image_; }
    // Replaces the pixels; renderers notice the new version and upload again.
    void setImage(Image image);

    int getPixelsWide() const { return image_.width(); }
    int getPixelsHigh() const { return image_.height(); }
    Size getContentSize() const {
        return {static_cast<float>(image_.width()), static_cast<float>(image_.height())};
    }
    bool hasPremultipliedAlpha() const { return image_.isPremultiplied(); }
    bool isOpaque() const { return opaque_; }
    const std::string& getName() const { return name_; }
    uint64_t getUid() const { return uid_; }
    uint32_t getVersion() const { return version_; }

    class Observer {
    public:
        virtual ~Observer() = default;
        virtual void textureDestroyed(uint64_t uid) = 0;
    };
    static void addObserver(Observer* observer);
    static void removeObserver(Observer* observer);

private:
    Texture(Image image, std::string name);

    Image image_;
    std::string name_;
    uint64_t uid_;
    uint32_t version_ = 1;
    bool opaque_;
};

}  // namespace engine
