#include "tonegen/Component.h"

TComponent::TComponent(TComponent* owner) : owner_(owner), designing_(owner && owner->Designing()) {}

void TComponent::DefineProperties(TFiler&) {}
