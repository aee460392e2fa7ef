#include "platform/scene/SceneJson.h"

#include "platform/scene/SceneLoader.h"

#include <utility>
#include <vector>

namespace deepshaft
{
using nlohmann::json;

namespace
{
// Builds the document from the parser's events. Every check is made as its event arrives, against the
// containers still open, so the work and the memory stay linear in the text (the library's callback
// parser looked back over the parent container after every value, which grew with its square).
class CheckedBuilder
{
  public:
    explicit CheckedBuilder(json& root) : root_(root) {}

    bool null() { return put(nullptr); }
    bool boolean(bool value) { return put(value); }
    bool number_integer(json::number_integer_t value) { return put(value); }
    bool number_unsigned(json::number_unsigned_t value) { return put(value); }
    bool number_float(json::number_float_t value, const std::string& /*text*/) { return put(value); }
    bool string(std::string& value) { return put(std::move(value)); }
    bool binary(json::binary_t& value) { return put(json::binary(std::move(value))); }

    bool start_object(std::size_t /*size*/) { return open(json::value_t::object); }
    bool start_array(std::size_t /*size*/) { return open(json::value_t::array); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool key(std::string& name)
    {
        Frame& frame = open_.back();
        if (frame.container->contains(name))
        {
            frame.key = std::move(name);
            error_ = path() + ": the key '" + frame.key + "' is given twice";
            return false;
        }
        frame.key = std::move(name);
        return true;
    }

    bool parse_error(std::size_t /*position*/, const std::string& /*token*/, const nlohmann::detail::exception& e)
    {
        error_ = std::string("not valid JSON: ") + e.what();
        return false;
    }

    const std::string& error() const { return error_; }

  private:
    struct Frame
    {
        json* container;
        std::string key; // the member being read, in an object
    };

    // Places a finished value where the innermost open container expects it.
    json* place(json&& value)
    {
        if (open_.empty())
        {
            root_ = std::move(value);
            return &root_;
        }
        Frame& frame = open_.back();
        if (frame.container->is_array())
        {
            auto& items = frame.container->get_ref<json::array_t&>();
            items.push_back(std::move(value));
            return &items.back();
        }
        // The key stays in the frame too: the path of a fault further in names it.
        auto& members = frame.container->get_ref<json::object_t&>();
        return &members.emplace(frame.key, std::move(value)).first->second;
    }

    bool put(json&& value)
    {
        place(std::move(value));
        return true;
    }

    bool open(json::value_t type)
    {
        if (open_.size() >= kMaxJsonDepth)
        {
            error_ = path() + ": values nest deeper than " + std::to_string(kMaxJsonDepth) + " levels";
            return false;
        }
        json* container = place(json(type));
        open_.push_back({container, {}});
        return true;
    }

    bool close()
    {
        open_.pop_back();
        return true;
    }

    // The path to the value the innermost container reads next, with the middle of a long one left out.
    std::string path() const
    {
        constexpr std::size_t kShown = 8;
        std::string text;
        for (std::size_t i = 0; i < open_.size(); ++i)
        {
            if (open_.size() > 2 * kShown && i == kShown)
            {
                text += ".[... " + std::to_string(open_.size() - 2 * kShown) + " more levels ...]";
                i = open_.size() - kShown;
            }
            const Frame& frame = open_[i];
            // An open list holds the open value inside it already; the innermost one is about to take the next.
            if (frame.container->is_array())
                text += "[" + std::to_string(frame.container->size() - (i + 1 < open_.size() ? 1 : 0)) + "]";
            else
                text += (text.empty() ? "" : ".") + frame.key;
        }
        return text.empty() ? "the top" : text;
    }

    json& root_;
    std::vector<Frame> open_;
    std::string error_;
};
} // namespace

Result<json> parseSceneJson(const std::string& text)
{
    json document;
    CheckedBuilder builder(document);
    try
    {
        if (!json::sax_parse(text, &builder))
            return Error{builder.error()};
    }
    catch (const json::exception& e)
    {
        return Error{std::string("not valid JSON: ") + e.what()};
    }
    return document;
}
} // namespace deepshaft
