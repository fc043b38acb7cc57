/*
 * Copies the owner's designing state once, at construction; no owner means false.
 */
#include "tonegen/Component.h"

namespace zarn {

TComponent::TComponent(TComponent* owner) : owner_(owner), designing_(owner && owner->Designing()) {}

void TComponent::DefineProperties(TFiler&) {}

}  // namespace zarn
