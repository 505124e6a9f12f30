/*
 * Hands out voice ids from one process-wide counter, starting at 1.
 */
#include "platform/audio/AudioBackend.h"

namespace engine {

AudioBackend::VoiceId AudioBackend::NextVoiceId() {
    static VoiceId next = 0;
    return ++next;
}

} // namespace engine
