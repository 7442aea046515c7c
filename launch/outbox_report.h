// launch/outbox_report.h
// `towerhop --events`: the analytics outbox as text, one line per kept send.
#pragma once

class World;

// Prints every kept event, oldest first, as "client<TAB>event<TAB>parameters as JSON<TAB>local
// time"; installs the analytics services first when the World has none. Returns 0.
int printEventOutbox(World& w);
