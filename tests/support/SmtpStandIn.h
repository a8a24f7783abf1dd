// The tests' local SMTP server (tests/support/smtp_standin.py): started with
// an argument list, its port read from its first line, stopped by closing
// its input; the messages it accepted and the log-ins tried read back from
// its folder. It can answer slowly, hang on or drop a message's data and
// offer STARTTLS. A message read back is taken apart by Python's mail parser.
#pragma once

#include "BuildPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace szk::test
{

class SmtpStandIn
{
public:
    struct Message
    {
        std::string recipients, text;
    };

    struct Options
    {
        std::string user, password; // with a user the server asks for the log-in
        double delaySeconds = 0;    // before each message's data is answered
        int hangAfter = -1;         // the next message's data is never answered, once
        bool startTls = false;      // STARTTLS offered, the log-in only after it
        std::string refused;        // a recipient the server answers 550
        int dropAfter = -1;         // the next message's data ends the connection unanswered, once
    };

    explicit SmtpStandIn(const std::string& user = "", const std::string& password = "")
        : SmtpStandIn(Options{user, password})
    {
    }
    explicit SmtpStandIn(const Options& o)
    {
        folder_ = std::filesystem::temp_directory_path() /
                  ("szk-smtp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter_));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        int in[2], out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const std::string script = std::string(SZK_SOURCE_DIR) + "/tests/support/smtp_standin.py";
        std::vector<std::string> args = {"/usr/bin/python3", "-W", "ignore", script, folder_.string()};
        if (!o.user.empty())
            args.insert(args.end(), {"--user", o.user, "--password", o.password});
        if (o.delaySeconds > 0)
            args.insert(args.end(), {"--delay", std::to_string(o.delaySeconds)});
        if (o.hangAfter >= 0)
            args.insert(args.end(), {"--hang-after", std::to_string(o.hangAfter)});
        if (o.dropAfter >= 0)
            args.insert(args.end(), {"--drop-after", std::to_string(o.dropAfter)});
        if (o.startTls)
            args.push_back("--starttls");
        if (!o.refused.empty())
            args.insert(args.end(), {"--refuse", o.refused});
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        input_ = in[1];
        std::string line;
        char c;
        while (::read(out[0], &c, 1) == 1 && c != '\n')
            line += c;
        ::close(out[0]);
        port_ = line;
    }
    ~SmtpStandIn()
    {
        if (input_ >= 0)
            ::close(input_);
        if (pid_ > 0)
        {
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    SmtpStandIn(const SmtpStandIn&) = delete;
    SmtpStandIn& operator=(const SmtpStandIn&) = delete;

    const std::string& port() const { return port_; }
    bool running() const { return !port_.empty(); }

    // The messages accepted so far, in order.
    std::vector<Message> messages() const
    {
        std::vector<Message> out;
        for (int n = 1;; ++n)
        {
            const auto base = folder_ / std::to_string(n);
            if (!std::filesystem::exists(base.string() + ".eml"))
                break;
            out.push_back({Read(base.string() + ".rcpt"), Read(base.string() + ".eml")});
        }
        return out;
    }

    // The log-ins tried so far, each "user password".
    std::vector<std::string> logins() const
    {
        std::vector<std::string> out;
        std::ifstream f(folder_ / "logins.txt");
        for (std::string line; std::getline(f, line);)
            out.push_back(line);
        return out;
    }
    // The message whose data was never answered; empty while there is none.
    std::string hung() const { return Read((folder_ / "hung.eml").string()); }
    // The STARTTLS and AUTH commands asked for, a line each.
    std::string commands() const { return Read((folder_ / "commands.log").string()); }

    // A message's parts as Python's mail parser reads them: the message's
    // own content type in `type`, every part that is no multipart after it.
    struct Part
    {
        std::string type, disposition, filename, bytes;
    };
    static std::vector<Part> Parts(const std::string& text, std::string& type)
    {
        const auto base = std::filesystem::temp_directory_path() /
                          ("szk-mail-parts-" + std::to_string(::getpid()) + "-" + std::to_string(++counter_));
        {
            std::ofstream(base.string() + ".eml", std::ios::binary) << text;
        }
        const std::string script = std::string(SZK_SOURCE_DIR) + "/tests/support/mail_parts.py";
        const std::string eml = base.string() + ".eml", out = base.string() + ".txt";
        std::vector<std::string> args = {"/usr/bin/python3", script, eml};
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t pid = 0;
        int status = -1;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0)
            ::waitpid(pid, &status, 0);
        posix_spawn_file_actions_destroy(&actions);
        std::vector<Part> parts;
        std::istringstream lines(Read(out));
        std::getline(lines, type);
        for (std::string line; std::getline(lines, line);)
        {
            std::vector<std::string> fields;
            std::size_t at = 0;
            for (std::size_t tab; (tab = line.find('\t', at)) != std::string::npos; at = tab + 1)
                fields.push_back(line.substr(at, tab - at));
            fields.push_back(line.substr(at));
            if (fields.size() != 4)
                continue;
            Part p{fields[0], fields[1], fields[2], {}};
            for (std::size_t i = 0; i + 1 < fields[3].size(); i += 2)
                p.bytes += static_cast<char>(std::stoi(fields[3].substr(i, 2), nullptr, 16));
            parts.push_back(std::move(p));
        }
        std::error_code ec;
        std::filesystem::remove(eml, ec);
        std::filesystem::remove(out, ec);
        return parts;
    }

private:
    static std::string Read(const std::string& path)
    {
        std::ifstream f(path, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }

    static inline int counter_ = 0;
    std::filesystem::path folder_;
    pid_t pid_ = 0;
    int input_ = -1;
    std::string port_;
};

} // namespace szk::test
