// Pictures made in code that UI images can show by name (Image::texture), white on clear so that
// the image's colour tints them:
//   "circle"       a filled disc                "ring"          a circle outline
//   "rounded"      a rounded rectangle; its corners keep their size however the image stretches
//   "panel"        a rounded rectangle with a soft shade towards the bottom, also corner-kept
//   "star"         a five-pointed star           "coin"          a coin with a rim
//   "arrow_up", "arrow_down", "arrow_left", "arrow_right"         a bold arrow
//   "wheel"        a steering wheel              "pedal"         a ribbed pedal
//   "pause"        two bars                      "gradient"      clear at the top to white below
//   "fuel"         a fuel pump                   "bus"           a bus from the side
//   "camera"       a camera                      "map"           a folded map with a pin
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/screenshot.h"

namespace Engine::Runtime {

struct Picture {
    std::string name;
    Image image;
    // Pixels of the picture at each edge that are drawn unstretched (its corners); 0 stretches
    // the whole picture.
    float border = 0;
    // The picture is a white rounded box on clear, shaded from its top row to its bottom one:
    // such a picture can be drawn as plain-coloured triangles (its sizes in its own pixels).
    struct Shade {
        float top = 1, bottom = 1;
    };
    struct Box {
        float inset = 0, radius = 0;
        Shade shade;
    };
    std::optional<Box> box = std::nullopt;
};

class PictureLibrary {
  public:
    static const PictureLibrary& Builtin();
    // The picture's index, or -1.
    int Find(std::string_view name) const;
    const Picture& Get(int index) const { return pictures_[static_cast<size_t>(index)]; }
    size_t Count() const { return pictures_.size(); }

  private:
    PictureLibrary();
    std::vector<Picture> pictures_;
};

}  // namespace Engine::Runtime
