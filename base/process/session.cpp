/*
 * Finds and kills what remains of a session by scanning /proc. SessionMembers reads the stat file
 * of each numeric /proc entry through readStat and keeps the processes of session sid, other than
 * sid itself. KillSession repeats that scan and sends SIGKILL to each process found, until a scan
 * comes back empty or three seconds have passed.
 */
#include "base/process/session.h"

#include <dirent.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace quarlo::base::process {
namespace {

// procStat is what /proc/PID/stat says of a process that matters here.
struct procStat {
  char state = '?';
  pid_t session = -1;
};

// readStat reads /proc/PID/stat. The command name, in parentheses, may hold
// anything, so the fields are read after its last closing parenthesis.
bool readStat(pid_t pid, procStat& out) {
  std::string path = "/proc/" + std::to_string(pid) + "/stat";
  FILE* f = std::fopen(path.c_str(), "r");
  if (f == nullptr) return false;
  char buf[1024];
  size_t n = std::fread(buf, 1, sizeof buf - 1, f);
  std::fclose(f);
  buf[n] = '\0';
  std::string text(buf, n);
  size_t close = text.rfind(')');
  if (close == std::string::npos) return false;
  int ppid = 0, pgrp = 0, session = 0;
  char state = '?';
  // After the name come the state, ppid, pgrp and session fields; ppid and pgrp are read only to
  // reach session.
  if (std::sscanf(text.c_str() + close + 1, " %c %d %d %d", &state, &ppid, &pgrp, &session) != 4) {
    return false;
  }
  out.state = state;
  out.session = session;
  return true;
}

pid_t parsePid(const char* name) {
  char* end = nullptr;
  long value = std::strtol(name, &end, 10);
  // Only a name made wholly of digits with a positive value counts as a process, so entries such
  // as self give -1.
  return (end != name && *end == '\0' && value > 0) ? static_cast<pid_t>(value) : -1;
}

}  // namespace

std::vector<pid_t> SessionMembers(pid_t sid) {
  std::vector<pid_t> members;
  DIR* dir = opendir("/proc");
  if (dir == nullptr) return members;
  while (const dirent* entry = readdir(dir)) {
    pid_t pid = parsePid(entry->d_name);
    procStat stat;
    if (pid <= 0 || pid == sid || !readStat(pid, stat)) continue;
    // A zombie or dead process cannot be killed again, and counting it would keep KillSession
    // looping until its deadline.
    if (stat.session == sid && stat.state != 'Z' && stat.state != 'X') members.push_back(pid);
  }
  closedir(dir);
  return members;
}

void KillSession(pid_t sid) {
  if (sid <= 0) return;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  for (;;) {
    std::vector<pid_t> members = SessionMembers(sid);
    if (members.empty() || std::chrono::steady_clock::now() >= deadline) return;
    for (pid_t pid : members) kill(pid, SIGKILL);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace quarlo::base::process
