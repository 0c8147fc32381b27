// What every part of a form has: the name it was designed with, by which the
// form finds it, and the form that owns it and destroys it with itself.
#pragma once

#include <string>
#include <string_view>

namespace vcl {

class TForm;

class TComponent {
 public:
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;
  virtual ~TComponent() = default;

  const std::string& Name() const { return m_name; }
  // The form that owns this component; null for a form itself.
  TForm* Owner() const { return m_owner; }

 protected:
  // The owner takes this component over: it lives as long as the form does.
  TComponent(TForm* owner, std::string_view name);

 private:
  std::string m_name;
  TForm* m_owner;
};

}  // namespace vcl
