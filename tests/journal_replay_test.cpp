// Replaying a journal performs the recorded host calls again on another model, with no component.

#include <gtest/gtest.h>

#include <stdexcept>

#include "frame/dd_data_model.h"
#include "refhost/inert_component.h"
#include "refhost/journal_replay.h"
#include "refhost/model.h"

namespace {

using host::Variant;

// A device state that takes the engines down their conditional paths.
void SetState(refhost::Model& model) {
  model.SetValue("HMISTATELOCKING", Variant::Long(3));
  model.SetValue("HWBLOCKTABLEENTRY2", Variant::Long(68));
  model.SetValue("HWBLOCKTABLEENTRY3", Variant::Long(72));
  model.SetValue("HWBLOCKTABLEENTRY4", Variant::Long(76));
  model.SetValue("MEASVARDENSITY", Variant::Double(998.2));
  model.SetValue("tag", Variant::Text("FT-4001 LONG ENOUGH TO ALLOCATE"));
}

// The component's registration and two full computations, journaled.
struct Recording {
  Recording() : model(component) {
    model.journal().Enable();
    model.RegisterAll();
    registered = model.journal().entries().size();
    SetState(model);
    model.ComputeAll();
    first_pass = model.journal().entries().size();
    model.ComputeAll();
  }

  frame::DDDataModel component;
  refhost::Model model;
  std::size_t registered = 0;
  std::size_t first_pass = 0;
};

std::vector<std::string> CallsOf(const refhost::Journal& journal, std::size_t first,
                                 std::size_t last) {
  const auto calls = journal.Calls();
  return {calls.begin() + static_cast<std::ptrdiff_t>(first),
          calls.begin() + static_cast<std::ptrdiff_t>(last)};
}

TEST(JournalReplay, PerformsEveryRecordedCallOnLikeObjectsOfAnotherModel) {
  Recording recording;
  refhost::InertComponent inert;
  refhost::Model target(inert);
  refhost::JournalReplay replay(recording.model.journal().entries(), recording.model);
  ASSERT_EQ(replay.size(), recording.model.journal().entries().size());
  ASSERT_GT(recording.first_pass, recording.registered);  // the passes made calls to replay

  target.journal().Enable();
  replay.Bind(target);
  replay.Run();

  // A fresh model numbers its objects in the order they are created, so the same calls in the
  // same order give the very same journal, ids and all.
  EXPECT_EQ(target.journal().Lines(), recording.model.journal().Lines());
  EXPECT_EQ(target.errors(), recording.model.errors());
  const auto& recorded_items = recording.model.item_list().items();
  const auto& replayed_items = target.item_list().items();
  ASSERT_EQ(replayed_items.size(), recorded_items.size());
  for (std::size_t i = 0; i < recorded_items.size(); ++i) {
    EXPECT_EQ(refhost::NameOf(refhost::StateOf(replayed_items[i])->reference),
              refhost::NameOf(refhost::StateOf(recorded_items[i])->reference));
  }
}

TEST(JournalReplay, RepeatsOnePassOnTheObjectsTheHostHoldsNow) {
  Recording recording;
  const auto& journal = recording.model.journal();
  refhost::InertComponent inert;
  refhost::Model target(inert);
  refhost::JournalReplay replay(journal.entries(), recording.model);
  replay.Bind(target);
  replay.Run(0, recording.first_pass);

  const std::vector<std::string> second_pass =
      CallsOf(journal, recording.first_pass, journal.entries().size());
  for (int round = 0; round < 3; ++round) {
    target.journal().Clear();
    target.journal().Enable();
    replay.Run(recording.first_pass, replay.size());
    target.journal().Enable(false);
    EXPECT_EQ(target.journal().Calls(), second_pass) << "round " << round;
  }
}

TEST(JournalReplay, RefusesWhatItCannotPerform) {
  frame::DDDataModel component;
  refhost::Model source(component);
  const refhost::ObjectId list = source.item_list().id();
  const std::vector<std::vector<refhost::JournalEntry>> journals = {
      // A call the host does not have.
      {{list, "ItemList.Sort", {}, {}}},
      // A call with arguments it does not take.
      {{list, "ItemList.Add", {}, {}}},
      // An object nothing created or returned before.
      {{list, "ItemList.Add", {refhost::ObjectId{999}}, {}}},
      {{refhost::ObjectId{999}, "Variable.Label", {Variant::Text("x")}, {}}},
      // An argument of the wrong kind.
      {{{}, "HostClasses.NewVariable", {}, refhost::ObjectId{50}},
       {refhost::ObjectId{50}, "Variable.Label", {Variant::Long(1)}, {}}},
      // A result that the call does not return.
      {{list, "ItemList.Add", {nullptr}, refhost::ObjectId{7}}},
  };
  for (const auto& entries : journals) {
    EXPECT_THROW(refhost::JournalReplay(entries, source), std::invalid_argument)
        << entries.back().ToString();
  }
}

}  // namespace
