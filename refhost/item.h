#pragma once

// The generic item view shared by every item object of the reference host.

#include <memory>
#include <type_traits>

#include "host/item_model.h"
#include "host/method.h"
#include "host/presentation.h"
#include "host/variable.h"
#include "refhost/object.h"

namespace refhost {

// Common state of an item: its reference, validity and whether the host has computed it.
class RefItemState {
 public:
  virtual ~RefItemState() = default;
  host::ItemReferencePtr reference;  // set by SetReference
  bool computed = false;             // set by the model when it asks the component for the item
};

template <typename Derived>
class RefItem : public host::Item,
                public RefItemState,
                public RefObject,
                public std::enable_shared_from_this<Derived> {
 public:
  using RefObject::RefObject;

  host::ItemReferencePtr Reference() override {
    Log("Item.Reference");
    return reference;
  }
  host::VariablePtr AsVariable() override { return View<host::Variable>("Item.AsVariable"); }
  host::MethodPtr AsMethod() override { return View<host::Method>("Item.AsMethod"); }
  host::ItemArrayPtr AsItemArray() override { return View<host::ItemArray>("Item.AsItemArray"); }
  host::CollectionPtr AsCollection() override {
    return View<host::Collection>("Item.AsCollection");
  }

 protected:
  host::ItemPtr ItemView(std::string_view call) {
    Log(call);
    return std::static_pointer_cast<host::Item>(this->shared_from_this());
  }
  void Bind(std::string_view call, host::ItemReferencePtr new_reference) {
    Log(call, new_reference);
    reference = std::move(new_reference);
  }

 private:
  template <typename Interface>
  std::shared_ptr<Interface> View(std::string_view call) {
    Log(call);
    if constexpr (std::is_base_of_v<Interface, Derived>) {
      return std::static_pointer_cast<Interface>(this->shared_from_this());
    } else {
      return nullptr;
    }
  }
};

}  // namespace refhost
