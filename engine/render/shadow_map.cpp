/*
 * Creates a depth texture with its framebuffer and prepares that framebuffer for drawing. Init
 * must succeed before BeginDepthPass, and both need a current GL context. BeginDepthPass leaves
 * its framebuffer and viewport set, so the caller has to restore its own afterwards.
 */
#include "engine/render/shadow_map.h"

namespace st::render {

ShadowMap::~ShadowMap() {
    // The GL context must still be current here; names still at 0 are ignored by the delete calls.
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
}

bool ShadowMap::Init(int size, std::string* error) {
    size_ = size;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    // A border at the farthest depth passes the LEQUAL comparison for reference depths up to 1, so
    // filter taps beyond the edge read as lit.
    const GLfloat far_depth[] = {1.0f, 1.0f, 1.0f, 1.0f};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, far_depth);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);

    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    // There is no colour attachment, so colour drawing and reading are switched off.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        if (error != nullptr) *error = "shadow map framebuffer incomplete (status " + std::to_string(status) + ")";
        return false;
    }
    return true;
}

void ShadowMap::BeginDepthPass() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
    // glClear obeys the depth mask, so depth writes must be enabled by now.
    glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace st::render
