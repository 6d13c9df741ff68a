#pragma once
// The directional light's depth texture and the framebuffer that renders into it. Sampled with
// hardware depth comparison, so each lookup is already a 2x2 filtered tap.
#include <string>

#include <epoxy/gl.h>

namespace st::render {

class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    bool Init(int size, std::string* error);
    void BeginDepthPass() const;  // binds the framebuffer, sets the viewport, clears depth
    GLuint texture() const { return texture_; }
    int size() const { return size_; }

private:
    GLuint framebuffer_ = 0;
    GLuint texture_ = 0;
    int size_ = 0;
};

}  // namespace st::render
