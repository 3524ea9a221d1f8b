// The application's hint delays: how long the mouse rests on a control before its hint shows,
// and how long a shown hint stays. Qt asks the style for the first (SH_ToolTip_WakeUpDelay),
// so a proxy over the application's own style answers it; the second is the balloon's hide
// pause. The proxy must never change anything else: every other question goes to the style
// beneath it.
#pragma once

class TBalloonHint;

namespace fvshell {

// Sets both delays (milliseconds) for the whole application at once; the proxy style is put
// over the application's style on first use. `balloon` may be null.
void SetApplicationHintDelays(int showMs, int hideMs, TBalloonHint* balloon);
// The show delay the application's style now gives (Qt's own default before the first set).
int ApplicationHintShowDelay();

}  // namespace fvshell
