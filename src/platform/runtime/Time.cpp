/*
 * Each getter reads the current Runtime's clock fields afresh and nothing is stored here;
 * SetTimeScale is the one function that writes.
 */
#include "platform/runtime/Time.h"

#include "platform/runtime/Runtime.h"

namespace engine {

float Time::deltaTime() { return static_cast<float>(Runtime::Current().deltaTime); }
float Time::unscaledDeltaTime() { return static_cast<float>(Runtime::Current().unscaledDeltaTime); }
double Time::deltaTimeExact() { return Runtime::Current().deltaTime; }
double Time::unscaledDeltaTimeExact() { return Runtime::Current().unscaledDeltaTime; }
double Time::realFrameTimeExact() { return Runtime::Current().realFrameTime; }
double Time::time() { return Runtime::Current().scaledTime; }
double Time::unscaledTime() { return Runtime::Current().realTime; }
float Time::timeScale() { return Runtime::Current().timeScale; }
// A negative scale is held at 0, and NaN also becomes 0, because NaN > 0 is false.
void Time::SetTimeScale(float scale) { Runtime::Current().timeScale = scale > 0 ? scale : 0.0f; }
uint64_t Time::frameCount() { return Runtime::Current().frame; }

} // namespace engine
