#pragma once
// One database connection's worth of statements, as the SQL stores see it: a query by name
// and text with its parameters ($1, $2, ... in the text), and rows of text cells back.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace scores {

using SqlValue = std::variant<std::monostate, int64_t, std::string>;

struct SqlQuery {
  const char* name;  // the prepared statement's name
  const char* text;
};

struct SqlRow {
  std::vector<std::optional<std::string>> cells;
  bool null(size_t i) const { return !cells.at(i); }
  std::string text(size_t i) const { return cells.at(i).value_or(""); }
  int64_t integer(size_t i) const { return cells.at(i) ? std::stoll(*cells.at(i)) : 0; }
};

class SqlSession {
 public:
  virtual ~SqlSession() = default;
  // Runs one prepared statement; throws on a database error.
  virtual std::vector<SqlRow> exec(const SqlQuery& query, const std::vector<SqlValue>& params) = 0;
  // Runs statements without parameters (the schema's); throws on a database error.
  virtual void script(const std::string& sql) = 0;
  // Rows the last statement changed.
  virtual int64_t changed() const = 0;
};

}  // namespace scores
