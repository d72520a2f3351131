#pragma once
// The outcome of one HTTP request, handed to its callback.
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace kv {

class HttpRequest;

/// The outcome of one request, handed to its callback (valid during the callback; retain it
/// to keep it). Retains its request.
class HttpResponse : public Ref {
public:
    explicit HttpResponse(HttpRequest* request);
    ~HttpResponse() override;

    HttpRequest* getHttpRequest() const { return m_request; }
    /// True when the transfer completed with an HTTP status of 200 to 299.
    bool isSucceed() const { return m_succeed; }
    /// HTTP status of the final answer (after redirects); 0 when no answer came.
    long getResponseCode() const { return m_code; }
    /// The body as received (also for error statuses).
    std::vector<char>* getResponseData() { return &m_data; }
    /// The body as text.
    std::string getResponseDataString() const { return std::string(m_data.begin(), m_data.end()); }
    /// Why the request failed ("" on success): transport error text or "HTTP status N".
    const char* getErrorBuffer() const { return m_error.c_str(); }
    /// Seconds from the start of the transfer to its end (0 when it never started).
    double getTotalTime() const { return m_totalTime; }

    void setSucceed(bool v) { m_succeed = v; }
    void setResponseCode(long c) { m_code = c; }
    void setResponseData(std::vector<char> d) { m_data = std::move(d); }
    void setErrorBuffer(const std::string& e) { m_error = e; }
    void setTotalTime(double t) { m_totalTime = t; }

private:
    HttpRequest* m_request;
    bool m_succeed = false;
    long m_code = 0;
    std::vector<char> m_data;
    std::string m_error;
    double m_totalTime = 0;
};

}  // namespace kv
