#pragma once
// A value of the feed kept as the feed sent it. The JSON itself is reached through
// "data/NodoFeed.h", so that this header stays light for every screen that includes it.
#include <memory>
#include <optional>
#include <string>

namespace cargarData {

struct NodoFeed;

class ValorFeed {
  public:
    ValorFeed() = default;
    explicit ValorFeed(std::shared_ptr<const NodoFeed> nodo) : nodo_(std::move(nodo)) {}

    // The key was in the feed (its value may be null).
    bool existe() const { return nodo_ != nullptr; }
    // The key was in the feed with a value other than null.
    bool presente() const;

    bool esTexto() const;
    bool esNumero() const;
    // The text when the value is a text.
    std::optional<std::string> texto() const;
    // The number when the value is a number.
    std::optional<double> numero() const;
    // A number, or a text that is wholly a number (the feed sends goals both ways); finite only.
    std::optional<double> comoNumero() const;
    // The value as a screen shows it: a text as it is, a number or a boolean as JSON writes it,
    // "" for an absent or null value, arrays and objects as JSON text.
    std::string comoTexto() const;

    const NodoFeed* nodo() const { return nodo_.get(); }

  private:
    std::shared_ptr<const NodoFeed> nodo_;  // null: the key was absent
};

}  // namespace cargarData
