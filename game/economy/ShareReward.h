#pragma once

struct _WeChatInfo;

// What the next share of a level gives, with `sharesBefore` shares of it counted already: the
// row's whole amount for the first, num × percent / 100 for the second and third (a single piece
// rewards the first share only), then nothing (-1). The win screen's hint shows it and the host's
// share callback pays it, so the two never disagree.
int shareReward(const _WeChatInfo& row, int sharesBefore);
