#pragma once
// The browser's way to the score service: the page's own fetch (web/korvath.js), on the page's
// own origin. The page asks /api/daily once when it loads; without a service there, every
// request is answered at once with no answer (status 0), so the runs wait in the queue. The
// answers wait in the page until the game collects them, once a step.

#include "scores/ScoreTransport.h"

class WebScoreTransport : public ScoreTransport {
 public:
  void send(const ScoreRequest& request) override;
  std::vector<ScoreAnswer> collect() override;
};
