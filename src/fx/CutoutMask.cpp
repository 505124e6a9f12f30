#include "fx/CutoutMask.h"

engine::ui::Material CutoutMask::materialForRendering() const {
    // A fresh copy each time: the shared material of other images is never touched.
    return Image::materialForRendering().WithStencilComparison(engine::ui::CompareFunction::NotEqual);
}
