/*
 * Hands each new component to its owner form, if any.
 */
#include "component.h"

#include "form.h"

namespace vcl {

TComponent::TComponent(TForm* owner, std::string_view name) : m_name(name), m_owner(owner) {
  if (owner != nullptr) owner->insertComponent(this);
}

}  // namespace vcl
