// SPDX-FileCopyrightText: 2026 The Quayline authors
// SPDX-License-Identifier: MIT

#include <QProcess>

#include <gtest/gtest.h>

#include "core/files.h"
#include "core/settings.h"
#include "core/test_databases.h"
#include "demo/demo_router.h"
#include "test_main.h"

namespace quayline::testing {
namespace {

using namespace Qt::StringLiterals;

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
            "set_ip(\"server_ip,\")\r\nclick_button(\"btn_save\")"_s};
    EXPECT_TRUE(MakeTestDatabases(folder_.path(), {record}));
    Write("one.qyl", "Web|192.168.1.5(Desk)|80|80|TCP|Web\r\n");
  }

  QString Path(const char* name) const { return folder_.filePath(QLatin1String(name)); }
  void Write(const char* name, const QByteArray& bytes) const {
    EXPECT_TRUE(WriteBytes(Path(name), bytes));
  }

  // The words of an update; `more` stands behind the usual ones, and in their place.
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
    program.start(QStringLiteral(QUAYLINE_CLI), words);
    program.write(input);
    program.closeWriteChannel();
    EXPECT_TRUE(RunUntil([&] { return program.state() == QProcess::NotRunning; }));
    return {.status = program.exitCode(),
            .output = QString::fromUtf8(program.readAllStandardOutput()),
            .errors = QString::fromUtf8(program.readAllStandardError())};
  }

  QTemporaryDir folder_;
  demo::DemoRouter router_;
  quint16 port_ = 0;
};

TEST_F(CliProgram, AnUpdateFillsTheRouterAndWritesTheLog) {
  const Outcome outcome = Run(Words());
  EXPECT_EQ(outcome.status, 0) << qPrintable(outcome.errors);
  ASSERT_EQ(router_.Rules().size(), 1);
  EXPECT_TRUE(outcome.output.startsWith(u"\nRouter: Form\nLoading Commands...\n"_s));
  EXPECT_TRUE(outcome.output.contains(
      u"(Current -  1/1)\nAdding Web (TCP) For Ports 80-80 To 192.168.1.5(Desk)\n"_s));
  EXPECT_TRUE(outcome.output.contains(u"(http://admin:*****@127.0.0.1:%1/"_s.arg(port_)));
  EXPECT_TRUE(outcome.output.endsWith(u"-DONE! (All Commands Finished)-------------------\n"_s));
}

TEST_F(CliProgram, WhatIsMissingComesFromTheSettings) {
  Settings settings(Path("settings.ini"));
  settings.SetValue(setting::kRouter, u"Form"_s);
  settings.SetValue(setting::kRouterIp, u"http://127.0.0.1"_s);
  settings.SetValue(setting::kHttpPort, QString::number(port_));
  settings.SetValue(setting::kRouterPassword, u"wrong"_s);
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

TEST_F(CliProgram, AnInterruptStopsTheJob) {
  QProcess program;
  program.start(QStringLiteral(QUAYLINE_CLI), Words({u"--throttle"_s}));
  QByteArray output;
  ASSERT_TRUE(RunUntil([&] {
    output += program.readAllStandardOutput();
    return output.contains("Step 02");
  }));
  program.terminate();
  ASSERT_TRUE(RunUntil([&] { return program.state() == QProcess::NotRunning; }));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 3);
  EXPECT_EQ(router_.Rules().size(), 0);
}

}  // namespace
}  // namespace quayline::testing
