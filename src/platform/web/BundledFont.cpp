#include "platform/render/SdlTextRenderer.h"
#include "platform/web/BrowserFileStore.h"

namespace engine {

// The browser has no system fonts to ask: the page's data carries DejaVu Sans.
std::string SdlTextRenderer::FindSystemFont(const std::string&) { return BrowserFileStore::bundledFontPath; }

} // namespace engine
