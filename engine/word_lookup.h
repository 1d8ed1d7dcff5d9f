// The lookup result of a database object: one per database, reused by every lookup.
#pragma once

namespace lx {

class TLXDatabase;

class TWordLookup {
 public:
  explicit TWordLookup(TLXDatabase& database) : database_(database) {}
  TWordLookup(const TWordLookup&) = delete;
  TWordLookup& operator=(const TWordLookup&) = delete;

  TLXDatabase& Database() const { return database_; }

 private:
  TLXDatabase& database_;
};

}  // namespace lx
