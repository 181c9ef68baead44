#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

class Object;
class World;

// Where a value of scene data is being read: the file, the path inside it, and the scene's objects.
// Problems are collected as "file: /path: message" lines; the scene does not start on any of them.
class FieldContext {
 public:
  FieldContext(World& world, std::string file, std::vector<std::string>& errors)
      : world_(world), file_(std::move(file)), errors_(errors) {}

  void error(std::string_view message);
  std::string path() const;
  World& world() const { return world_; }
  // An object of the scene by name; reports a dangling reference and returns nullptr.
  Object* resolve(std::string_view name);
  const std::string& file() const { return file_; }
  // The object whose data is being read (the default target of its bindings).
  Object* self() const { return self_; }
  void setSelf(Object* o) { self_ = o; }
  // Puts the path inside the file in place (in the room of the path before).
  template <class It>
  void setPath(It from, It to) {
    segments_.assign(from, to);
  }
  std::size_t errorCount() const { return errors_.size(); }

  // Scoped path segment: FieldContext::Scope s(ctx, "fields"); ...
  class Scope {
   public:
    Scope(FieldContext& c, std::string seg) : c_(c) { c_.segments_.push_back(std::move(seg)); }
    Scope(FieldContext& c, std::size_t index) : Scope(c, std::to_string(index)) {}
    ~Scope() { c_.segments_.pop_back(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    FieldContext& c_;
  };

 private:
  World& world_;
  std::string file_;
  std::vector<std::string>& errors_;
  std::vector<std::string> segments_;
  Object* self_ = nullptr;
};

// JSON type name for messages.
std::string jsonTypeName(const nlohmann::json& j);

}  // namespace eng
