#pragma once
// One HTTP request: address, tag and the completion callback.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace kv {

class HttpClient;
class HttpResponse;

/// One HTTP request: address, tag and the completion callback. The client retains it from
/// send() until the callback has run on the main thread; its fields are copied at send(),
/// so changing it afterwards has no effect on the transfer.
class HttpRequest : public Ref {
public:
    enum class Type { GET, POST, PUT, DELETE, UNKNOWN };
    using Callback = std::function<void(HttpClient*, HttpResponse*)>;

    /// A new autoreleased GET request with no address.
    static HttpRequest* create();

    /// Only GET is carried out; any other type completes with an error.
    void setRequestType(Type type) { m_type = type; }
    Type getRequestType() const { return m_type; }
    /// Absolute http:// or https:// address; any other scheme completes with an error.
    void setUrl(const std::string& url) { m_url = url; }
    const std::string& getUrl() const { return m_url; }
    /// Free text for the caller to recognise the answer.
    void setTag(const std::string& tag) { m_tag = tag; }
    const std::string& getTag() const { return m_tag; }
    /// Extra header lines ("Name: value").
    void setHeaders(std::vector<std::string> headers) { m_headers = std::move(headers); }
    const std::vector<std::string>& getHeaders() const { return m_headers; }
    /// Called once on the main thread with the response.
    void setResponseCallback(Callback cb) { m_callback = std::move(cb); }
    const Callback& getCallback() const { return m_callback; }
    /// Caller's pointer, not owned.
    void setUserData(void* data) { m_userData = data; }
    void* getUserData() const { return m_userData; }

private:
    Type m_type = Type::GET;
    std::string m_url, m_tag;
    std::vector<std::string> m_headers;
    Callback m_callback;
    void* m_userData = nullptr;
};

/// A value as it can stand in a query string: only what a query cannot carry is written as
/// "%" and two uppercase hex digits (space, '&', '=', '#', '%', '+', control characters and
/// every byte of a non-ASCII character); everything else, ':' and '/' included, stays as is.
std::string queryValue(const std::string& text);

}  // namespace kv
