// Only one learner record window is open at a time: the adult-learner
// window for a new learner and the pupil dialog editing the current pupil
// carry fixed window names while they exist (window ids above 32767, as the
// old numbers 51550 and 51551 were, are refused by the toolkit).
#pragma once

namespace szk
{
constexpr const char* NewLearnerWindowName = "kartoteka_sluchacza_nowa";
constexpr const char* EditedLearnerWindowName = "kartoteka_sluchacza_edycja";

// True when a learner record window was open: it is named to the operator
// and brought to the front, and the caller opens nothing.
bool FocusOpenLearnerRecord();
} // namespace szk
