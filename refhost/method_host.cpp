#include "refhost/method_host.h"

#include <string>

#include "refhost/host_classes.h"

namespace refhost {

MethodHost::MethodHost(Model& model, DeviceLink& device, UserInterface& ui)
    : model_(&model), device_(&device), ui_(&ui), previous_factory_(model.builtins_factory()) {
  model_->SetBuiltinsFactory([this](Model&, const host::ObjectPtr& obj, std::string_view name) {
    return NewBuiltins(obj, name);
  });
}

MethodHost::~MethodHost() {
  model_->SetBuiltinsFactory(std::move(previous_factory_));
}

void MethodHost::Run(std::string_view method) {
  last_run_.clear();
  started_ = std::make_shared<MethodRunState>(*model_, *device_, *ui_, settings_, trace_);
  host::ObjectPtr obj = model_->Find<RefMethod>(host::ItemKind::Method, method);
  bool in_abort = false;
  const std::string name(method);
  model_->component().ExecuteMethodBody(model_->kernel(), *model_, name, obj, in_abort);
  started_.reset();
}

void MethodHost::RaiseAbort() {
  if (started_) {
    started_->RaiseAbort();
  } else if (const auto state = unstarted_.lock()) {
    state->RaiseAbort();
  }
}

host::MethodBuiltinsPtr MethodHost::NewBuiltins(const host::ObjectPtr& obj, std::string_view name) {
  std::shared_ptr<MethodRunState> state = started_ ? started_ : unstarted_.lock();
  // The first builtins of a run belong to the started method; later ones to abort methods.
  const bool first = !state || (started_ && last_run_.empty());
  if (!state) {
    state = std::make_shared<MethodRunState>(*model_, *device_, *ui_, settings_, trace_);
    unstarted_ = state;
  }
  auto builtins = std::make_shared<RefMethodBuiltins>(model_->journal(), model_->classes().NextId(),
                                                      model_->classes(), state,
                                                      first ? std::string() : std::string(name));
  if (model_->journal().enabled()) {
    model_->journal().Record(ObjectId{}, "ComponentModel.GetBuiltins",
                             {RefObject::ToArg(obj), RefObject::ToArg(name)}, builtins->id());
  }
  if (started_) last_run_.push_back(builtins);
  return builtins;
}

}  // namespace refhost
