/*
 * Runs Dear ImGui as a plain draw-list renderer: init() makes the context, font atlas, shader and
 * buffers, beginFrame() opens a frame and hands out the background list, and endFrame() closes it,
 * uploads the vertices and issues the GL draws. init() must have succeeded before the first frame,
 * and a beginFrame() is followed by its endFrame(). Fonts are rebuilt between ImGui frames only,
 * in init() or at the top of beginFrame(), and a rebuild replaces the ImFont pointers, so callers
 * read fonts() again after beginFrame(). A current GL context is needed throughout, also in the
 * destructor.
 */
#include "platform/render/UiGlBackend.h"

#include <epoxy/gl.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <string>

#include "platform/core/Log.h"

namespace offroad {
namespace {

// Maps GUI pixels, counted from the top left, to clip space with y turned over: on an 800 x 600
// screen (0, 0) becomes (-1, 1) and (800, 600) becomes (1, -1).
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

// Pixel heights the font is rasterized at; text picks the nearest and scales it.
constexpr float kFontSizes[] = {13, 18, 26, 36, 52, 76};

bool fileExists(const char* path) {
  if (std::FILE* f = std::fopen(path, "rb")) {
    std::fclose(f);
    return true;
  }
  return false;
}

}  // namespace

UiGlBackend::~UiGlBackend() {
  // The zero tests let a backend whose init() failed or never ran be destroyed without deleting
  // what it never made.
  if (fontTexture_) glDeleteTextures(1, &fontTexture_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
  if (context_) ImGui::DestroyContext(context_);
}

bool UiGlBackend::init(std::string& error) {
  IMGUI_CHECKVERSION();
  context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  io.BackendRendererName = "offroad-gl3";
  // Promises ImGui that VtxOffset is honoured, so one list may outgrow what 16-bit indices reach;
  // endFrame() keeps the promise by drawing with a base vertex.
  io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;

  hasFontFile_ = fileExists(kFontPath);
  if (!hasFontFile_)
    log_.warning(std::string("render: font ") + kFontPath + " not found (package fonts-dejavu-core); using the built-in font");
  buildFonts(1);

  if (!program_.build(kVertex, kFragment, error)) {
    error = "UI " + error;
    return false;
  }
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  // The vertex array records the attribute pointers, with the buffer bound at that moment, and the
  // index buffer binding, so both buffers are bound before the attributes are described.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  const auto stride = static_cast<GLsizei>(sizeof(ImDrawVert));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
  glBindVertexArray(0);
  return true;
}

void UiGlBackend::buildFonts(float scale) {
  ImGuiIO& io = ImGui::GetIO();
  // Clearing the atlas frees its ImFont objects, so the pointers in fonts_ must go with it.
  io.Fonts->Clear();
  fonts_.clear();
  if (hasFontFile_) {
    for (float size : kFontSizes) {
      // At scale 1 the faces up to 36 are oversampled; at scale 2 only 13 and 18 are, since 26 * 2
      // = 52 is past the limit.
      ImFontConfig cfg;
      // Sideways oversampling sharpens small text; large text has pixels enough of its own.
      cfg.OversampleH = size * scale < 40 ? 2 : 1;
      cfg.OversampleV = 1;
      // kFontSizes rises, so fonts_ does too, which UiPainter::fontFor() relies on.
      if (ImFont* f = io.Fonts->AddFontFromFileTTF(kFontPath, size * scale, &cfg)) fonts_.push_back(f);
    }
  }
  if (fonts_.empty()) fonts_.push_back(io.Fonts->AddFontDefault());

  // One byte a texel: the shader reads it as white with that coverage.
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  io.Fonts->GetTexDataAsAlpha8(&pixels, &w, &h);
  if (!fontTexture_) glGenTextures(1, &fontTexture_);
  glBindTexture(GL_TEXTURE_2D, fontTexture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Without the swizzle a GL_R8 texel would read as (r, 0, 0, 1): red, and opaque between the
  // glyphs.
  const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
  glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
  // Atlas rows are packed bytes; the default alignment of 4 would skew the picture when w is not a
  // multiple of 4.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
  glBindTexture(GL_TEXTURE_2D, 0);
  io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(fontTexture_)));
  io.Fonts->ClearTexData();
  // fontScale_ is 0 until the first build, so only rebuilds are logged.
  if (fontScale_ > 0) {
    char line[96];
    std::snprintf(line, sizeof line, "render: UI text rasterized for %.1fx (font atlas %d x %d)", static_cast<double>(scale),
                  w, h);
    log_.info(line);
  }
  fontScale_ = scale;
}

// A scale of 1.2 gives ceil(2.39) / 2 = 1.5, and 5 is held to 4. The 0.01 absorbs rounding noise:
// 1.004 gives ceil(1.998) / 2 = 1 instead of jumping to 1.5.
float UiGlBackend::fontScaleFor(float textScale) {
  // Written as a negation so that NaN also ends up at 1.
  if (!(textScale > 0)) return 1;
  // Half steps, rounded up: text is drawn from a size at least as large as it needs (sharp when scaled
  // down), and resizing a window rebuilds the fonts only now and then.
  return std::clamp(std::ceil(textScale * 2 - 0.01f) / 2, 1.f, kLargestFontScale);
}

ImDrawList& UiGlBackend::beginFrame(int width, int height, float seconds, float textScale) {
  ImGui::SetCurrentContext(context_);
  // Comparing floats exactly works because half steps have exact binary values. The rebuild has to
  // come before NewFrame(), which locks the atlas.
  if (const float wanted = fontScaleFor(textScale); wanted != fontScale_) buildFonts(wanted);
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
  io.DeltaTime = seconds > 0 ? seconds : 1.f / 60.f;
  ImGui::NewFrame();
  return *ImGui::GetBackgroundDrawList();
}

void UiGlBackend::endFrame(int width, int height) {
  ImGui::Render();
  const ImDrawData* data = ImGui::GetDrawData();
  if (!data || data->CmdListsCount == 0) return;

  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_SCISSOR_TEST);
  glViewport(0, 0, width, height);
  program_.use();
  program_.set("uTexture", 0);
  if (const int loc = glGetUniformLocation(program_.id(), "uScreen"); loc >= 0)
    glUniform2f(loc, data->DisplaySize.x, data->DisplaySize.y);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  const GLenum indexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
  for (int n = 0; n < data->CmdListsCount; ++n) {
    const ImDrawList* list = data->CmdLists[n];
    // Each list overwrites the same two buffers, so its commands are drawn before the next list is
    // uploaded.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->VtxBuffer.Size * sizeof(ImDrawVert)),
                 list->VtxBuffer.Data, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->IdxBuffer.Size * sizeof(ImDrawIdx)),
                 list->IdxBuffer.Data, GL_STREAM_DRAW);
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      if (cmd.UserCallback) continue;  // we add none
      // The clip holds left, top, right and bottom: with a height of 600, a clip from 100 down to
      // 150 becomes a scissor box starting at 450 and 50 high.
      const ImVec4& c = cmd.ClipRect;
      if (c.z <= c.x || c.w <= c.y) continue;
      // ImGui clips in GUI pixels from the top; GL's scissor counts from the bottom.
      glScissor(static_cast<int>(c.x), static_cast<int>(height - c.w), static_cast<int>(c.z - c.x),
                static_cast<int>(c.w - c.y));
      glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<intptr_t>(cmd.GetTexID())));
      glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount), indexType,
                               reinterpret_cast<void*>(cmd.IdxOffset * sizeof(ImDrawIdx)),
                               static_cast<GLint>(cmd.VtxOffset));
    }
  }
  glBindVertexArray(0);
  // A scissor left on would also cut the next glClear. Depth testing and culling stay off after
  // this call.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
}

}  // namespace offroad
