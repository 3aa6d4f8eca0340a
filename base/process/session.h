// The processes of a session: what a child started in a session of its own
// leaves behind, across the process groups its descendants may create.
#pragma once

#include <sys/types.h>

#include <vector>

namespace quarlo::base::process {

// SessionMembers lists the processes of session sid that have not exited,
// the session's leader left out, as /proc shows them.
std::vector<pid_t> SessionMembers(pid_t sid);

// KillSession sends SIGKILL to every process of session sid but its leader,
// again and again while new ones appear, for at most a few seconds. A
// process that leaves the session (setsid) is beyond its reach.
void KillSession(pid_t sid);

}  // namespace quarlo::base::process
