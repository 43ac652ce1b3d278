// The item object of a Compute… operation: which class the host object is of.

#include <array>

#include "platform/windows/dispatch/adapter.h"

namespace platform::windows {
namespace {

// An object of no kind the component knows: it fills nothing of it.
class UntypedObject final : public host::Object, public DispatchClient {
 public:
  using DispatchClient::DispatchClient;
};

bool Answers(IDispatch* object, const wchar_t* name) {
  DISPID member = DISPID_UNKNOWN;
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  return SUCCEEDED(object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &member));
}

// Each item class is told apart by a member that only it has among the item classes; a method
// shares all its members with a variable, so a method is an object with class flags and no type
// record.
bool IsOfKind(IDispatch* object, host::ItemKind kind) {
  switch (kind) {
    case host::ItemKind::Variable:
      return Answers(object, L"TypeRecord");
    case host::ItemKind::Command:
      return Answers(object, L"Transactions");
    case host::ItemKind::Menu:
      return Answers(object, L"Items");
    case host::ItemKind::Method:
      return Answers(object, L"ClassFlags") && !Answers(object, L"TypeRecord");
    case host::ItemKind::RefreshRelation:
      return Answers(object, L"RefreshedItems");
    case host::ItemKind::ItemArray:
      return Answers(object, L"Elements");
    case host::ItemKind::Collection:
      return Answers(object, L"Members");
    case host::ItemKind::EditDisplay:
      break;
  }
  return false;
}

}  // namespace

host::ObjectPtr AdaptItemObject(Dispatch object, host::ItemKind kind) {
  if (!object) return nullptr;
  if (IsOfKind(object.get(), kind)) {
    switch (kind) {
      case host::ItemKind::Variable:
        return AdaptVariable(std::move(object));
      case host::ItemKind::Command:
        return AdaptCommand(std::move(object));
      case host::ItemKind::Menu:
        return AdaptMenu(std::move(object));
      case host::ItemKind::Method:
        return AdaptMethod(std::move(object));
      case host::ItemKind::RefreshRelation:
        return AdaptRefreshRelation(std::move(object));
      case host::ItemKind::ItemArray:
        return AdaptItemArray(std::move(object));
      case host::ItemKind::Collection:
        return AdaptCollection(std::move(object));
      case host::ItemKind::EditDisplay:
        break;
    }
  }
  return std::make_shared<UntypedObject>(std::move(object));
}

}  // namespace platform::windows
