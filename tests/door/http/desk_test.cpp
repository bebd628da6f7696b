// A request's whole way, without a socket.
#include "http/desk.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/sha256.hpp"
#include "door/service/world.hpp"

namespace puerta {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using Fields = std::map<std::string, std::string>;

constexpr auto kReady = R"({"listo":{"modelo":"TM-T900","familia":"TQ"}})";

struct Told {
  int status = 0;
  Json body;
  Fields fields;
};

class DeskTest : public testing::Test {
 protected:
  DeskTest()
      : api(*shop.service, {.wait = seconds(60), .version = "1"}),
        gate({.port = 8470}),
        keys({{.name = "mirona", .key_hash = Sha256("clave-que-mira"), .rights = kRead},
              {.name = "caja", .key_hash = Sha256("clave-que-vende"), .rights = kRead | kSell},
              {.name = "jefa", .key_hash = Sha256("clave-que-cierra"), .rights = kAll}}),
        audit(shop.folder / "auditoria.log", shop.clock),
        desk(api, gate, keys, audit, shop.clock) {
    shop.Says(kReady);
  }

  // Nothing while it waits.
  std::shared_ptr<std::optional<Told>> Ask(const std::string& method, const std::string& path,
                                           Fields fields = {}, const std::string& body = "") {
    fields.emplace("host", "localhost:8470");
    fields.emplace("authorization", "Bearer clave-que-cierra");
    if (!body.empty()) fields.emplace("content-type", "application/json");
    const auto question = path.find('?');
    auto told = std::make_shared<std::optional<Told>>();
    desk.Receive({.method = method,
                  .path = path.substr(0, question),
                  .query = question == std::string::npos ? "" : path.substr(question + 1),
                  .fields = fields,
                  .body = body,
                  .peer = "127.0.0.1"},
                 [told](const Answer& answer) {
                   ASSERT_FALSE(*told) << "answered twice";
                   *told = Told{answer.status, ParseJson(answer.body).value_or(Json()),
                                Fields(answer.fields.begin(), answer.fields.end())};
                 });
    shop.timers.Pass(milliseconds(0));
    return told;
  }

  int Status(const std::string& method, const std::string& path, const Fields& fields = {},
             const std::string& body = "") {
    const auto told = Ask(method, path, fields, body);
    return *told ? (*told)->status : 0;
  }

  void Print(int job) {
    shop.Says(R"({"antes":{"trabajo":)" + std::to_string(job) + "}}");
    shop.Says(R"({"fin":{"trabajo":)" + std::to_string(job) +
              R"(,"estado":"hecho","desenlace":1,"causa":0,"texto":""}})");
  }

  ShopOfOne shop;
  Api api;
  Gate gate;
  KeyRing keys;
  Audit audit;
  Desk desk;
};

TEST_F(DeskTest, EachKeyDoesWhatItMay) {
  struct Row {
    const char *key, *method, *path, *body;
    int status;
  };
  const std::vector<Row> rows{
      {"", "GET", "/v1/impresoras", "", 401},
      {"clave-de-nadie", "GET", "/v1/impresoras", "", 401},
      {"clave-que-mira", "GET", "/v1/impresoras", "", 200},
      {"clave-que-mira", "POST", "/v1/impresoras/caja1/cajon", "{}", 403},
      {"clave-que-mira", "DELETE", "/v1/trabajos/1", "", 403},
      {"clave-que-vende", "DELETE", "/v1/trabajos/1", "", 404},
      {"clave-que-vende", "POST", "/v1/impresoras/caja1/informes", R"({"tipo":"z"})", 403},
      {"clave-que-mira", "POST", "/v1/impresoras/caja1/informes", R"({"tipo":"x"})", 403},
      {"clave-que-vende", "PUT", "/v1/impresoras/caja1/reloj", "{}", 403},
      {"clave-que-vende", "GET", "/metrics", "", 200},
      {"", "GET", "/metrics", "", 401},
      {"", "GET", "/salud", "", 200},
  };
  for (const auto& row : rows) {
    const std::string key = row.key;
    EXPECT_EQ(Status(row.method, row.path, {{"authorization", key.empty() ? "" : "Bearer " + key}},
                     row.body),
              row.status)
        << row.key << " " << row.path;
  }
}

TEST_F(DeskTest, WhatIsWrongWithARequestIsSaid) {
  struct Row {
    const char *method, *path, *body;
    Fields fields;
    int status;
  };
  const std::string path = "/v1/impresoras/caja1/cajon";
  const std::vector<Row> rows{
      {"POST", path.c_str(), "{}", {}, 400},  // no key
      {"POST", path.c_str(), "{}", {{"idempotency-key", "corta"}}, 400},
      {"POST", path.c_str(), "{}", {{"idempotency-key", "con espacio"}}, 400},
      {"POST", path.c_str(), "[]", {{"idempotency-key", "12345678"}}, 400},
      {"POST", path.c_str(), "{", {{"idempotency-key", "12345678"}}, 400},
      {"POST",
       path.c_str(),
       "{}",
       {{"idempotency-key", "12345678"}, {"content-type", "text/plain"}},
       415},
      {"POST", path.c_str(), R"({"cajon":9})", {{"idempotency-key", "12345678"}}, 422},
      {"POST", "/v1/impresoras/caja9/cajon", "{}", {{"idempotency-key", "12345678"}}, 404},
      {"GET", "/v1/impresoras/caja9", "", {}, 404},
      {"GET", "/v1/trabajos/nada", "", {}, 404},
      {"GET", "/v1/trabajos/99999999999999999999", "", {}, 404},
      {"GET", "/v1/nada", "", {}, 404},
      {"PATCH", "/v1/impresoras", "", {}, 405},
      {"GET", "/v1/impresoras/caja1/trabajos?limite=0", "", {}, 400},
      {"GET", "/v1/impresoras/caja1/trabajos?antes=x", "", {}, 400},
      {"GET", "/v1/impresoras", "", {{"host", "attacker.example:8470"}}, 400},
      {"GET", "/v1/impresoras", "", {{"origin", "http://attacker.example"}}, 403},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(Status(row.method, row.path, row.fields, row.body), row.status)
        << row.path << " " << row.body;
  }
  EXPECT_EQ(Status("POST", path, {{"idempotency-key", "12345678"}}, std::string(100000, '[')), 400);
  EXPECT_EQ(shop.store->Waiting("caja1"), 0);
}

TEST_F(DeskTest, WaitsForTheOutcomeAndRepeatsIt) {
  const Fields key{{"idempotency-key", "clave-de-venta"}};
  const auto first = Ask("POST", "/v1/impresoras/caja1/cajon", key, R"({"cajon":1})");
  EXPECT_FALSE(*first);
  Print(1);
  ASSERT_TRUE(*first);
  EXPECT_EQ((*first)->status, 200);
  EXPECT_EQ((*first)->fields["Location"], "/v1/trabajos/1");
  const auto again = *Ask("POST", "/v1/impresoras/caja1/cajon", key, R"({ "cajon" : 1 })");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->body, (*first)->body);
  EXPECT_EQ(again->fields.at("Idempotency-Replayed"), "true");
  EXPECT_EQ(Status("POST", "/v1/impresoras/caja1/cajon", key, R"({"cajon":2})"), 422);
  EXPECT_EQ(shop.store->JobsOf("caja1", 0, 10).size(), 1U);
}

TEST_F(DeskTest, WhatATillAskedForIsCancelledByItOrByWhoCloses) {
  const auto take = [this](const char* key) {
    return (*Ask("POST", "/v1/impresoras/caja1/cajon",
                 {{"idempotency-key", key}, {"prefer", "respond-async"}}, "{}"))
        ->status;
  };
  const auto cancel = [this](const char* job, const char* key) {
    return Status("DELETE", job, {{"authorization", std::string("Bearer ") + key}});
  };
  for (const auto* key : {"la-primera-1", "la-segunda-2", "la-tercera-3"})
    EXPECT_EQ(take(key), 202);
  EXPECT_EQ(cancel("/v1/trabajos/2", "clave-que-vende"), 403);
  EXPECT_EQ(cancel("/v1/trabajos/2", "clave-que-cierra"), 200);
  EXPECT_EQ(Status("GET", "/v1/trabajos/3"), 200);
}

TEST_F(DeskTest, ATillThatDoesNotWaitIsToldWhereToAsk) {
  const auto told =
      *Ask("POST", "/v1/impresoras/caja1/cajon",
           {{"idempotency-key", "clave-de-venta"}, {"prefer", "respond-async"}}, "{}");
  ASSERT_TRUE(told);
  EXPECT_EQ(told->status, 202);
  EXPECT_EQ(told->fields.at("Location"), "/v1/trabajos/1");
  EXPECT_EQ(told->fields.at("Preference-Applied"), "respond-async");
  EXPECT_EQ(told->body.value("posicion", 0), 1);
  EXPECT_EQ(Status("GET", "/v1/trabajos/1"), 200);
}

TEST_F(DeskTest, PatienceEndsWithWhereToAsk) {
  const auto slow =
      Ask("POST", "/v1/impresoras/caja1/cajon", {{"idempotency-key", "clave-lenta"}}, "{}");
  const auto quick = Ask("POST", "/v1/impresoras/caja1/cajon",
                         {{"idempotency-key", "clave-breve"}, {"prefer", "wait=2"}}, "{}");
  shop.timers.Pass(seconds(3));
  ASSERT_TRUE(*quick);
  EXPECT_EQ((*quick)->status, 202);
  EXPECT_FALSE(*slow);
  shop.timers.Pass(seconds(60));
  ASSERT_TRUE(*slow);
  EXPECT_EQ((*slow)->body["estado"], "en_cola");
}

TEST_F(DeskTest, NotKnownIsNoError) {
  const auto told =
      Ask("POST", "/v1/impresoras/caja1/cajon", {{"idempotency-key", "clave-dudosa"}}, "{}");
  shop.Says(R"({"antes":{"trabajo":1}})");
  shop.Says(R"({"fin":{"trabajo":1,"estado":"no_se_sabe","desenlace":4,"causa":301,"texto":"?"}})");
  ASSERT_TRUE(*told);
  EXPECT_EQ((*told)->status, 202);
  EXPECT_EQ((*told)->body["definitivo"], false);
}

TEST_F(DeskTest, WhatWasNotDoneIsAProblemForEver) {
  struct Row {
    int outcome, cause, status;
  };
  int job = 0;
  for (const auto& row : {Row{2, 511, 409}, Row{3, 203, 503}, Row{6, 301, 503}, Row{3, 105, 409}}) {
    const Fields key{{"idempotency-key", "clave-numero-" + std::to_string(++job)}};
    const auto told = Ask("POST", "/v1/impresoras/caja1/cajon", key, "{}");
    const Json end{{"trabajo", job},
                   {"estado", "no_hecho"},
                   {"desenlace", row.outcome},
                   {"causa", row.cause},
                   {"texto", "No se hizo."}};
    shop.Says(R"({"antes":{"trabajo":)" + std::to_string(job) + "}}");
    shop.Says(LineOf({{"fin", end}}));
    ASSERT_TRUE(*told);
    EXPECT_EQ((*told)->status, row.status) << row.cause;
    EXPECT_EQ((*told)->body["trabajo"], job);
    EXPECT_EQ((*Ask("POST", "/v1/impresoras/caja1/cajon", key, "{}"))->body, (*told)->body);
  }
}

TEST_F(DeskTest, GuessingKeysBecomesSlow) {
  const Fields wrong{{"authorization", "Bearer adivinada"}};
  for (int i = 0; i < 30; ++i) EXPECT_EQ(Status("GET", "/v1/impresoras", wrong), 401);
  EXPECT_EQ(Status("GET", "/v1/impresoras", wrong), 429);
  EXPECT_EQ(Status("GET", "/v1/impresoras"), 200) << "who has a key is not held up";
  shop.timers.Pass(std::chrono::minutes(1));
  EXPECT_EQ(Status("GET", "/v1/impresoras", wrong), 401);
}

TEST_F(DeskTest, TheAuditLogHasWhoAndWhatAndNoSecret) {
  Status("GET", "/v1/impresoras?clave=secreta-en-la-consulta",
         {{"authorization", "Bearer clave-secreta-adivinada"}});
  Status("POST", "/v1/impresoras/caja1/informes", {{"authorization", "Bearer clave-que-vende"}},
         R"({"tipo":"z"})");
  std::ifstream file(shop.folder / "auditoria.log");
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("sin-clave-de-caja"), std::string::npos);
  EXPECT_NE(text.find(R"("caja":"caja")"), std::string::npos);
  const std::vector<std::string> secrets{"secreta", "clave-que", Sha256("clave-que-vende")};
  for (const auto& secret : secrets) {
    EXPECT_EQ(text.find(secret), std::string::npos) << secret;
  }
}

TEST_F(DeskTest, MetricsAreInTheTextFormat) {
  std::string text;
  desk.Receive({.method = "GET",
                .path = "/metrics",
                .fields = {{"host", "localhost:8470"}, {"authorization", "Bearer clave-que-mira"}}},
               [&](const Answer& answer) { text = answer.body; });
  EXPECT_NE(
      text.find(
          "# TYPE kestra_puerta_en_cola gauge\nkestra_puerta_en_cola{impresora=\"caja1\"} 0\n"),
      std::string::npos)
      << text;
}

TEST_F(DeskTest, NewsBeginWhereTheListenerLeft) {
  Ask("POST", "/v1/impresoras/caja1/cajon", {{"idempotency-key", "clave-nueva"}}, "{}");
  std::shared_ptr<Stream> stream;
  desk.Receive({.method = "GET",
                .path = "/v1/eventos",
                .fields = {{"host", "localhost:8470"},
                           {"authorization", "Bearer clave-que-mira"},
                           {"last-event-id", "0"}}},
               [&](const Answer& answer) { stream = answer.stream; });
  ASSERT_TRUE(stream);
  EXPECT_TRUE(stream->Take().starts_with("id: 1\nevent: impresora\ndata: {"));
  EXPECT_EQ(stream->Take(), "");
  shop.Says(R"({"antes":{"trabajo":1}})");
  EXPECT_NE(stream->Take().find("event: trabajo\n"), std::string::npos);
}

}  // namespace
}  // namespace puerta
