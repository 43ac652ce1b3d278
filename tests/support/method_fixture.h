#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "refhost/method_host.h"
#include "support/fixture.h"
#include "support/scripted_device.h"

namespace testing_support {

// The component and our host with a scripted device and user; every builtin call is traced.
struct MethodFixture : Fixture {
  MethodFixture() : method_host(model, device, user) { method_host.trace().Enable(); }

  // Starts the method as the host does and returns its builtin calls.
  std::vector<std::string> Run(std::string_view method) {
    method_host.trace().Clear();
    method_host.Run(method);
    return method_host.trace().Calls();
  }

  // Runs the body through the component's entry with the given InAbort.
  std::vector<std::string> Execute(std::string_view method, bool in_abort) {
    method_host.trace().Clear();
    host::ObjectPtr obj = model.Find<refhost::RefMethod>(host::ItemKind::Method, method);
    bool flag = in_abort;
    component.ExecuteMethodBody(model.kernel(), model, method, obj, flag);
    return method_host.trace().Calls();
  }

  std::vector<std::string> Lines() const { return method_host.trace().Lines(); }

  ScriptedDevice device;
  ScriptedUser user;
  refhost::MethodHost method_host;
};

}  // namespace testing_support
