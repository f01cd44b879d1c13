#pragma once
// File permissions as an ordinary user meets them: the superuser writes any
// file, so a test of a write-protected file runs its body as such a user.
#include <functional>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

// Runs body in a child process that has dropped the superuser's rights (to
// the user and group "nobody", 65534) where the tests run as root, and
// returns what body returned; "skip" where the rights cannot be dropped. The
// child shares nothing back but that text: it may only read and write files.
inline std::string withoutPrivileges(const std::function<std::string()>& body) {
    int channel[2];
    if (::pipe(channel) != 0)
        return "skip";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        std::string result = "skip";
        if (::geteuid() != 0 || (::setgid(65534) == 0 && ::setuid(65534) == 0))
            result = ::geteuid() == 0 ? "skip" : body();
        (void)!::write(channel[1], result.data(), result.size());
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string result;
    char buffer[512];
    ssize_t n = 0;
    while (child > 0 && (n = ::read(channel[0], buffer, sizeof buffer)) > 0)
        result.append(buffer, size_t(n));
    ::close(channel[0]);
    int status = 0;
    if (child > 0)
        ::waitpid(child, &status, 0);
    return child > 0 ? result : "skip";
}
