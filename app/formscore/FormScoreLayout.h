#pragma once

#include "app/dice/PieceForm.h"
#include "score/ScoreLayout.h"

namespace zamrit {

// The score of a thrown piece of the form as the game composes it: a section for each section
// of the form, in its key and the form's metre and tempo, starting at the tick its played bars
// start. A repeated section is written once, between repeat signs (the dance's first part:
// bars 1-8, played again as bars 9-16).
score::ScoreLayout FormScoreLayout(PieceForm form);

}  // namespace zamrit
