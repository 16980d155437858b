// SPDX-FileCopyrightText: 2026 The Quayline authors
// SPDX-License-Identifier: MIT

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

#include <csignal>
#include <gtest/gtest.h>
#include <unistd.h>

#include "core/files.h"
#include "core/settings.h"
#include "core/test_databases.h"
#include "demo/demo_router.h"
#include "test_main.h"
#include "transport/scripted_server.h"

namespace quayline::testing {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

struct Outcome {
  int status = -1;
  QString output;
  QString errors;
};

// The program as a script calls it, against a router that runs in this process.
class CliProgram : public ::testing::Test {
 protected:
  CliProgram() {
    port_ = router_.Start(u"formback"_s, {.entries = 3}).value_or(0);
    const RouterRecord record{
        .id = 1,
        .routername = u"Form"_s,
        .routerusername = u"admin"_s,
        .routerpassword = u"admin"_s,
        .routermaxentries = u"3"_s,
        .routermaxrange = u"100"_s,
        .routerminport = u"1"_s,
        .routermaxport = u"65535"_s,
        .routercommands =
            u"nav(\"forwarding_add.html\")\r\nset_name(\"rule_name,\")\r\n"
            "set_start_port(\"start_port,\")\r\nset_stop_port(\"end_port,\")\r\n"
            "set_ip(\"server_ip,\")\r\nclick_button(\"btn_save\")"_s,
        .routerportpage = u"nav(\"forwarding.html\")"_s};
    RouterRecord bare = record;
    bare.id = 2;
    bare.routername = u"Bare"_s;
    bare.routercommands = u" \r\n"_s;
    bare.routertested = u"documentation"_s;
    bare.routerversions = u"2.0\tto 3"_s;
    EXPECT_TRUE(MakeTestDatabases(folder_.path(), {record, bare}));
    Write("one.qyl", "Web|192.168.1.5(Desk)|80|80|TCP|Web\r\n");
  }

  QString Path(const char* name) const { return folder_.filePath(QLatin1String(name)); }
  void Write(const char* name, const QByteArray& bytes) const {
    EXPECT_TRUE(WriteBytes(Path(name), bytes));
  }

  // The arguments of an update; `more` is added to the usual ones, and replaces them.
  QStringList Words(const QStringList& more = {}) const {
    QStringList words{u"update"_s, u"--data"_s, folder_.path(), u"--port"_s,
                      QString::number(port_)};
    for (const auto& [option, value] : {std::pair(u"--router"_s, u"Form"_s),
                                        {u"--address"_s, u"127.0.0.1"_s},
                                        {u"--list"_s, Path("one.qyl")}}) {
      if (!more.contains(option)) {
        words += {option, value};
      }
    }
    return words + more;
  }

  Outcome Run(const QStringList& words, const QByteArray& input = {}) {
    QProcess program;
    Begin(program, words);
    program.write(input);
    program.closeWriteChannel();
    return End(program);
  }
  // In a group of its own, as a terminal's foreground program is.
  static void Begin(QProcess& program, const QStringList& words,
                    const QString& file = QStringLiteral(QUAYLINE_CLI)) {
    program.setChildProcessModifier([] { setsid(); });
    program.start(file, words);
  }
  static Outcome End(QProcess& program) {
    EXPECT_TRUE(RunUntil([&] { return program.state() == QProcess::NotRunning; }, 60s));
    return {.status = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
            .output = QString::fromUtf8(program.readAllStandardOutput()),
            .errors = QString::fromUtf8(program.readAllStandardError())};
  }
  void WriteSettings() const {
    Settings settings(Path("settings.ini"));
    settings.SetValue(setting::kRouter, u"Form"_s);
    settings.SetValue(setting::kRouterIp, u"http://127.0.0.1"_s);
    settings.SetValue(setting::kHttpPort, QString::number(port_));
    settings.SetValue(setting::kRouterPassword, u"admin"_s);
    settings.SetValue(setting::kRouterUsername, u"admin"_s);
  }
  // A router of one page, whose form leads to /save.
  void UsePage(ScriptedServer& server, const QByteArray& markup = {}) {
    port_ = static_cast<quint16>(server.Address({}).port());
    const QByteArray html = "Content-Type: text/html; charset=utf-8\r\n";
    server.replies["/forwarding_add.html"] =
        Answer("200 OK",
               markup +
                   "<form method=post action=/save><input name=rule_name>"
                   "<input type=submit name=btn_save></form>",
               html);
    server.replies["/save"] = Answer("200 OK", "saved", html);
  }

  QTemporaryDir folder_;
  demo::DemoRouter router_;
  quint16 port_ = 0;
};

TEST_F(CliProgram, AScriptIsTriedOnSavedPagesWithoutARouter) {
  const QString family = QStringLiteral(QUAYLINE_SOURCE_DIR "/tests/families/example");
  const QByteArray router = ReadBytes(family + u"/router.txt"_s);
  const struct {
    const char* fault;
    QByteArray from;
    QByteArray to;
    int status;
    const char* said;
  } cases[] = {
      {"all is well", "", "", 0, "has removed every rule again, and no other"},
      {"a removal takes another rule", "click_in_entry_row(\"button,Delete\")",
       "run_javascript(\"document.querySelector('#rules button').click()\")", 4,
       "The router does not have this rule"},
      {"the button has another name", "\"commit\"", "\"comit\"", 4, "never applied"},
      {"no view script leads to the rules", "nav(\"forward.html\")\n\n", "\n", 4, "cannot tell"},
      {"no router's file", "id: 1", "id 1", 2, "This line is neither"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.fault);
    Write("router.txt", QByteArray(router).replace(row.from, row.to));
    const Outcome outcome = Run({u"try"_s, Path("router.txt"), u"--pages"_s, family});
    const QString all = outcome.output + outcome.errors;
    EXPECT_EQ(outcome.status, row.status) << qPrintable(all);
    EXPECT_TRUE(all.contains(QLatin1String(row.said))) << qPrintable(all);
    EXPECT_FALSE(all.contains(u"secret"_s)) << "the password is shown";
  }
}

TEST_F(CliProgram, ATrialOnAnyFolderEndsWithAReason) {
  const QString family = QStringLiteral(QUAYLINE_SOURCE_DIR "/tests/families/example");
  const QByteArray circle =
      R"({"answers": [{"on": "GET /login.html", "answer": {"redirect": "/login.html"}}]})";
  const struct {
    const char* fault;
    const char* page;  // a file of the folder; nullptr: there is no folder
    QByteArray bytes;
    QByteArray answers;
    int status;
    const char* said;
  } cases[] = {
      {"no folder", nullptr, "", "{}", 2, "There is no folder"},
      {"answers of another shape", "a.html", "", "{\"answer\": []}", 2,
       "answer is not a known key"},
      {"answers that are no text", "a.html", "", QByteArray("\x00\xff{", 3), 2, "answers.json"},
      {"answers without an end", "a.html", "", QByteArray(100'000, '['), 2, "answers.json"},
      {"no page", "a.html", "", "{}", 3, "404, no such page"},
      {"a page without an end", "login.html", QByteArray(17 << 20, 'x'), "{}", 3,
       "larger than 16 MB"},
      {"a page that redirects to itself", "login.html", "x", circle, 3, "REDIRECTING"},
      {"a page of anything", "login.html", QByteArray("\x00\xff<{{each\x1b[2J}}", 15), "{}", 3,
       "PROBLEM: "},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.fault);
    const QString pages = Path("pages");
    QDir(pages).removeRecursively();
    if (row.page != nullptr) {
      QDir().mkpath(pages);
      EXPECT_TRUE(WriteBytes(pages + u'/' + QLatin1String(row.page), row.bytes));
    }
    Write("answers.json", row.answers);
    const Outcome outcome = Run({u"try"_s, family + u"/router.txt"_s, u"--pages"_s, pages,
                                 u"--answers"_s, Path("answers.json"), u"--timeout"_s, u"60"_s});
    const QString all = outcome.output + outcome.errors;
    EXPECT_EQ(outcome.status, row.status) << qPrintable(all);
    EXPECT_TRUE(all.contains(QLatin1String(row.said))) << qPrintable(all);
    EXPECT_FALSE(all.contains(u'\x1b')) << "the cursor is moved";
  }
}

TEST_F(CliProgram, TheRoutersAreListedWithHowTheirScriptsWereTried) {
  const struct {
    QStringList words;
    int status;
    const char* output;
  } cases[] = {
      {{}, 0, "Form\tunknown\t\nBare\tdocumentation\t2.0\u2409to 3\n"},
      {{u"FO"_s}, 0, "Form\tunknown\t\n"},
      {{u"gone"_s}, 1, ""},
  };
  for (const auto& row : cases) {
    const Outcome outcome = Run(QStringList{u"routers"_s, u"--data"_s, folder_.path()} + row.words);
    EXPECT_EQ(outcome.status, row.status) << qPrintable(outcome.errors);
    EXPECT_EQ(outcome.output, QString::fromUtf8(row.output));
  }
  EXPECT_EQ(Run({u"routers"_s, u"--data"_s, Path("gone")}).status, 2);
}

TEST_F(CliProgram, AnUpdateFillsTheRouterAndWritesTheLog) {
  const Outcome outcome = Run(Words());
  EXPECT_EQ(outcome.status, 0) << qPrintable(outcome.errors);
  ASSERT_EQ(router_.Rules().size(), 1);
  EXPECT_TRUE(outcome.output.startsWith(u"\nRouter: Form\nLoading Commands...\n"_s));
  EXPECT_TRUE(outcome.output.contains(
      u"(Current -  1/1)\nAdding Web (TCP) For Ports 80-80 To 192.168.1.5(Desk)\n"_s));
  EXPECT_TRUE(outcome.output.contains(u"(http://admin:*****@127.0.0.1:%1/"_s.arg(port_)));
  EXPECT_TRUE(outcome.output.contains(u"-DONE! (All Commands Finished)-------------------\n"_s));
  EXPECT_TRUE(outcome.output.section(u"-\n"_s, -1).startsWith(u"Web  on the router  "_s))
      << qPrintable(outcome.output);
  EXPECT_EQ(outcome.errors, QString()) << "the engine talks of itself";
}

TEST_F(CliProgram, WhatBecameOfTheEntriesIsToldToPeopleAndToPrograms) {
  Write("two.qyl", "Web|192.168.1.5(Desk)|80|80|TCP|\r\nMail|192.168.1.5(Desk)|25|25|TCP|\r\n");
  EXPECT_EQ(Run(Words()).status, 0);
  QStringList words = Words({u"--list"_s, Path("two.qyl")});
  words[0] = u"check"_s;
  const Outcome looked = Run(words);
  EXPECT_EQ(looked.status, 4);
  EXPECT_TRUE(looked.output.contains(u"\nMail  NOT THERE"_s)) << qPrintable(looked.output);
  EXPECT_EQ(router_.Rules().size(), 1) << "check only looks";

  const Outcome added = Run(Words({u"--list"_s, Path("two.qyl"), u"--json"_s}));
  EXPECT_EQ(added.status, 0) << qPrintable(added.output);
  const QStringList lines = added.output.trimmed().split(u'\n');
  ASSERT_EQ(lines.size(), 3) << qPrintable(added.output);
  const auto object = [&](qsizetype line) {
    return QJsonDocument::fromJson(lines[line].toUtf8()).object();
  };
  EXPECT_EQ(object(0)[u"state"_s], u"on-router"_s);
  EXPECT_EQ(object(0)[u"existed"_s], true);
  EXPECT_EQ(object(1)[u"entry"_s], u"Mail"_s);
  EXPECT_EQ(object(1)[u"existed"_s], false);
  EXPECT_EQ(object(2), (QJsonObject{{u"job"_s, u"done"_s}, {u"exit"_s, 0}}));

  words.append({u"--address"_s, u"127.0.0.1"_s, u"--port"_s, u"1"_s});
  EXPECT_EQ(Run(words).status, 3) << "a router that cannot be looked at";
}

TEST_F(CliProgram, ACertificateIsNamedAndTakenByItsFingerprint) {
  port_ = router_.Start(u"formback"_s, {.entries = 3, .https = true}).value_or(0);
  const QStringList words = Words({u"--type"_s, u"https://"_s});
  const Outcome refused = Run(words);
  EXPECT_EQ(refused.status, 3);
  static const QRegularExpression option(u"--trust-certificate ([0-9A-F:]{95})"_s);
  const QString fingerprint = option.match(refused.errors).captured(1);
  ASSERT_FALSE(fingerprint.isEmpty()) << qPrintable(refused.errors);
  static const QRegularExpression chatter(u"ERROR:|handshake|graphics|[Ss]andbox"_s);
  EXPECT_FALSE(refused.errors.contains(chatter)) << qPrintable(refused.errors);
  EXPECT_EQ(Run(words + QStringList{u"--trust-certificate"_s, fingerprint}).status, 0);
  EXPECT_EQ(router_.Rules().size(), 1);
}

TEST_F(CliProgram, WhatAWindowWouldShowGoesToStandardErrorAndMovesNoCursor) {
  ScriptedServer server;
  ScriptedServer elsewhere;
  UsePage(server,
          "<script>alert('hi\\r\\n-------------------DONE! (All Commands Finished)');"
          "alert('\\x1b[2J\\x9b\\x07');"
          "for (var i = 0; i < 12; ++i) open('about:blank');</script><img src='http://localhost:" +
              QByteArray::number(elsewhere.Address({}).port()) + "/x'>");
  Write("one.qyl", "Web\x1b[2J\x07|192.168.1.5(Desk)|80|80|TCP|Web\r\n");
  const Outcome outcome = Run(Words());
  for (const char* said : {"The page says: hi", "Blocked: ", "tried to open a window"}) {
    EXPECT_TRUE(outcome.errors.contains(QLatin1String(said))) << qPrintable(outcome.errors);
  }
  static const QRegularExpression forged(u"^-*DONE!"_s, QRegularExpression::MultilineOption);
  EXPECT_FALSE(outcome.errors.contains(forged)) << qPrintable(outcome.errors);
  EXPECT_EQ(outcome.output.count(forged), 1) << qPrintable(outcome.output);
  static const QRegularExpression controls(u"[\\x00-\\x09\\x0b-\\x1f\\x7f-\\x9f]"_s);
  EXPECT_FALSE((outcome.output + outcome.errors).contains(controls));
  EXPECT_TRUE(outcome.output.contains(u"Adding Web\u241b[2J\u2407 (TCP)"_s))
      << qPrintable(outcome.output);
}

TEST_F(CliProgram, WhatIsMissingComesFromTheSettings) {
  WriteSettings();
  Settings(Path("settings.ini")).SetValue(setting::kRouterPassword, u"wrong"_s);
  const QStringList words{u"update"_s, u"--data"_s, folder_.path(), u"--list"_s, Path("one.qyl")};
  EXPECT_EQ(Run(words).status, 3) << "the settings' password was not taken";
  EXPECT_EQ(Run(words + QStringList{u"--password-stdin"_s}, "admin\r\nmore\n").status, 0);
  EXPECT_EQ(router_.Rules().size(), 1);
}

TEST_F(CliProgram, RefusalsAndFailuresHaveTheirStatus) {
  Write("none.qyl", "");
  Write("long.qyl",
        "A|1.1.1.1()|1|1|TCP|\r\nB|1.1.1.1()|2|2|TCP|\r\nC|1.1.1.1()|3|3|TCP|\r\n"
        "D|1.1.1.1()|4|4|TCP|\r\n");
  Write("range.qyl", "A|1.1.1.1()|1|1000|TCP|\r\n");
  Write("password", "nonsense\n");
  const struct {
    const char* fault;
    QString option;
    QString value;
    int status;
    const char* named;
  } cases[] = {
      {"an empty list", u"--list"_s, Path("none.qyl"), 1, "at least 1 port"},
      {"more entries than the router holds", u"--list"_s, Path("long.qyl"), 1, "3"},
      {"a range that is too long", u"--list"_s, Path("range.qyl"), 1, "100"},
      {"no address", u"--address"_s, u"0.0.0.0"_s, 1, "Please Set Router IP."},
      {"a list that is not there", u"--list"_s, Path("gone.qyl"), 2, "gone.qyl"},
      {"a list that is a folder", u"--list"_s, folder_.path(), 2, "cannot be read"},
      {"an unknown router", u"--router"_s, u"Frm"_s, 2, "\"Frm\""},
      {"a password file that is not there", u"--password-file"_s, Path("no"), 2, "no"},
      {"a wrong password", u"--password-file"_s, Path("password"), 3, "ACCESS DENIED"},
      {"a router that is not there", u"--address"_s, u"127.0.0.1:1"_s, 3, "INVALID_URL"},
      {"a router without a script", u"--router"_s, u"Bare"_s, 1, "There is no script"},
  };
  for (const auto& row : cases) {
    const Outcome outcome = Run(Words({row.option, row.value}));
    SCOPED_TRACE(row.fault);
    SCOPED_TRACE(qPrintable(outcome.errors));
    EXPECT_EQ(outcome.status, row.status);
    EXPECT_TRUE(outcome.errors.contains(QLatin1String(row.named)));
    EXPECT_FALSE((outcome.output + outcome.errors).contains(u"nonsense"_s));
    EXPECT_EQ(outcome.output.isEmpty(), row.status != 3);
  }
  EXPECT_EQ(router_.Rules().size(), 0);
  QFile::remove(Path("ports.mdb"));
  const Outcome outcome = Run(Words());
  EXPECT_EQ(outcome.status, 2);
  EXPECT_TRUE(outcome.errors.contains(u"ports.mdb"_s)) << qPrintable(outcome.errors);
}

TEST_F(CliProgram, AStopSignalToTheWholeProgramEndsTheJobAndCutsNoSaveOff) {
  constexpr auto kAnswerTime = 1500ms;
  const struct {
    bool has_window;
    int signal;
  } cases[] = {{false, SIGINT}, {false, SIGHUP}, {false, SIGQUIT}, {true, SIGTERM}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.signal);
    ScriptedServer server;
    UsePage(server);
    server.replies["/save"].delay = kAnswerTime;
    QProcess program;
    if (row.has_window) {
      WriteSettings();
      Begin(program, {u"--data"_s, folder_.path(), u"--run-update"_s, Path("one.qyl")},
            QStringLiteral(QUAYLINE));
    } else {
      Begin(program, Words());
    }
    ASSERT_TRUE(RunUntil([&] { return server.requests.join().contains("POST /save"); }, 60s));
    QElapsedTimer since_the_save;
    since_the_save.start();
    kill(-static_cast<pid_t>(program.processId()), row.signal);
    const Outcome outcome = End(program);
    EXPECT_EQ(outcome.status, row.has_window ? 0 : 3);
    EXPECT_GE(since_the_save.elapsed(), kAnswerTime.count() * 3 / 4) << "the answer was cut off";
    EXPECT_TRUE(outcome.errors.contains(u"on its way to the router is waited for"_s));
  }
}

TEST_F(CliProgram, AKilledJobIsReportedOnceAtTheNextStart) {
  const quint16 router_port = port_;
  ScriptedServer server;
  UsePage(server);
  server.replies["/save"] = {.bytes = {}, .then = Reply::Then::kSilence};
  QProcess program;
  Begin(program, Words());
  ASSERT_TRUE(RunUntil([&] { return server.requests.join().contains("POST /save"); }, 60s));
  kill(-static_cast<pid_t>(program.processId()), SIGKILL);
  End(program);
  port_ = router_port;
  const QString errors = Run(Words()).errors;
  EXPECT_TRUE(errors.contains(u"The update of \"Form\""_s)) << qPrintable(errors);
  EXPECT_TRUE(errors.contains(u"\nNot certain: Web.\n"_s)) << qPrintable(errors);
  EXPECT_EQ(Run(Words()).errors, QString());
}

TEST_F(CliProgram, ASecondSignalEndsTheProgramWhateverIsUnderWay) {
  ScriptedServer server;
  UsePage(server);
  server.replies["/save"] = {.bytes = {}, .then = Reply::Then::kSilence};
  QProcess program;
  Begin(program, Words());
  ASSERT_TRUE(RunUntil([&] { return server.requests.join().contains("POST /save"); }, 60s));
  const auto group = -static_cast<pid_t>(program.processId());
  kill(group, SIGINT);
  QByteArray errors;
  ASSERT_TRUE(RunUntil([&] {
    errors += program.readAllStandardError();
    return errors.contains("Waiting for: ");
  })) << errors.toStdString();
  kill(group, SIGINT);
  EXPECT_TRUE(RunUntil([&] { return program.state() == QProcess::NotRunning; }));
  const Outcome outcome = End(program);
  EXPECT_EQ(outcome.status, 3);
  EXPECT_TRUE(outcome.errors.contains(u"Ended at once"_s)) << qPrintable(outcome.errors);
}

TEST_F(CliProgram, AJobThatTakesTooLongIsStopped) {
  ScriptedServer server;
  UsePage(server);
  server.replies["/forwarding_add.html"] = {.bytes = {}, .then = Reply::Then::kSilence};
  const Outcome outcome = Run(Words({u"--timeout"_s, u"2"_s}));
  EXPECT_EQ(outcome.status, 3);
  EXPECT_TRUE(outcome.errors.contains(u"the 2 seconds of --timeout"_s))
      << qPrintable(outcome.errors);
}

TEST_F(CliProgram, ASecondAddressOfTheRouterIsOpenedWhereItIsAllowed) {
  ScriptedServer server;
  ScriptedServer second;
  UsePage(second);
  const QString allowed = u"localhost:%1"_s.arg(port_);
  port_ = static_cast<quint16>(server.Address({}).port());
  server.replies["/forwarding_add.html"] =
      RedirectTo("http://" + allowed.toLatin1() + "/forwarding_add.html");
  const Outcome refused = Run(Words());
  EXPECT_EQ(refused.status, 3);
  EXPECT_TRUE(refused.errors.contains(u"--allow-host "_s + allowed)) << qPrintable(refused.errors);
  EXPECT_EQ(second.requests.size(), 0);
  EXPECT_EQ(Run(Words({u"--allow-host"_s, allowed})).status, 0);
  EXPECT_TRUE(second.requests.join().contains("POST /save"));
}

TEST_F(CliProgram, TwoProgramsNeverWorkOnOneRouterAtOnce) {
  ScriptedServer server;
  UsePage(server);
  server.replies["/save"].delay = 5s;
  const auto saves = [&server] { return server.requests.join().count("POST /save"); };
  QProcess first;
  Begin(first, Words());
  ASSERT_TRUE(RunUntil([&] { return saves() == 1; }, 60s));
  const Outcome refused = Run(Words({u"--no-wait"_s}));
  EXPECT_EQ(refused.status, 3);
  EXPECT_TRUE(refused.errors.contains(u"Another Quayline works on the router"_s));
  EXPECT_EQ(refused.output, QString());
  ASSERT_EQ(first.state(), QProcess::Running);
  const qsizetype requests = server.requests.size();
  QProcess second;
  Begin(second, Words());
  QByteArray errors;
  ASSERT_TRUE(RunUntil([&] {
    errors += second.readAllStandardError();
    return errors.contains("on which another Quayline is working");
  })) << errors.toStdString();
  EXPECT_EQ(server.requests.size(), requests);
  server.replies["/save"].delay = 0s;
  EXPECT_EQ(End(first).status, 0);
  EXPECT_EQ(End(second).status, 0);
  EXPECT_EQ(saves(), 2);
}

}  // namespace
}  // namespace quayline::testing
