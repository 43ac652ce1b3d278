/*
 * Sets the simulated device's access state from an entered code. The code is matched against the
 * factory codes and then the model's private code, and the resulting level, an incremented counter
 * and a cleared code are written back to the model.
 */
#include "tools/simdevice/access_lock.h"

#include <cstdint>

#include "tools/simdevice/factory_configuration.h"
#include "tools/simdevice/variable_names.h"

namespace device {
namespace {

AccessLevel LevelOpenedBy(refhost::Model& model, double code) {
  const AccessCodes& codes = FactoryAccessCodes();
  // The factory codes are tried first, so a private code equal to one of them opens the factory
  // level.
  if (code == codes.administrator) return kAdministrator;
  if (code == codes.service) return kService;
  const host::Variant private_code = model.Value(variable::kPrivateCode);
  // With no private code set, only the factory codes open anything.
  if (!private_code.IsEmpty() && code == private_code.ToNumber()) return kCustomer;
  return kLocked;
}

}  // namespace

void EnterAccessCode(refhost::Model& model, const host::Variant& code) {
  model.SetValue(variable::kAccessState,
                 host::Variant::Long(LevelOpenedBy(model, code.ToNumber())));
  // The counter rises for every code entered, whether it opens a level or not.
  model.SetValue(variable::kAccessCodeCounter,
                 host::Variant::Double(model.Value(variable::kAccessCodeCounter).ToNumber() + 1));
  // The device never reports an entered code back.
  model.SetValue(variable::kAccessCode, host::Variant::Double(0));
}

}  // namespace device
