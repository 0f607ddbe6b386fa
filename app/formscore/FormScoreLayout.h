#pragma once

#include "app/dice/PieceForm.h"
#include "app/sets/MusicSet.h"
#include "score/ScoreLayout.h"

namespace zamrit {

// The score of a thrown piece of the form as the game composes it: a section for each section
// of the form, in its key and the form's metre and tempo, starting at the tick its played bars
// start. A repeated section is written once, between repeat signs (the dance's first part:
// bars 1-8, played again as bars 9-16).
score::ScoreLayout FormScoreLayout(PieceForm form);

// The same for a piece composed from `set`: each section in the key of the set's part of its
// files (the form's key where the set has no such part), minor where the part's key is, and
// the set's title under the score's, unless it is the classic set.
score::ScoreLayout FormScoreLayout(PieceForm form, const MusicSet& set);

}  // namespace zamrit
