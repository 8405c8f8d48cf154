// What a Windows screen reader gets from the game, read from outside it through UI Automation:
// every element under the window "Velarim" with its control type, name and full description,
// then, for each key given, the element that keyboard focus moved to.
//
// Usage: leitor_uia.exe [--titulo=TITLE] [--espera-janela=S] [--espera-tecla=S] [KEY...]
// KEY: Tab, Shift+Tab, Space, Enter, Up, Down, Left, Right.
//
// Output, UTF-8, one tab-separated line each:
//   elemento  CONTROL-TYPE  NAME  FULL-DESCRIPTION      one per element, in the tree's order
//   passo     KEY  foco    NAME  FULL-DESCRIPTION  TIME   focus moved: the element it went to
//   passo     KEY  estado  NAME  FULL-DESCRIPTION  TIME   no move; the focused element changed
//   passo     KEY  nada    NAME  FULL-DESCRIPTION  TIME   neither, within the wait
// Lines starting with '#' are timings. Exits non-zero when anything could not be read.

#include "interfaces_uia.h"

#include <cwchar>
#include <string>
#include <vector>

using namespace uia;

namespace {

void escrever(HANDLE destino, const std::wstring& texto) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, texto.data(), static_cast<int>(texto.size()),
                                      nullptr, 0, nullptr, nullptr);
    std::string utf8(n, '\0');
    WideCharToMultiByte(CP_UTF8, 0, texto.data(), static_cast<int>(texto.size()), utf8.data(), n,
                        nullptr, nullptr);
    DWORD escritos = 0;
    WriteFile(destino, utf8.data(), static_cast<DWORD>(utf8.size()), &escritos, nullptr);
}

void saida(const std::wstring& linha) {
    escrever(GetStdHandle(STD_OUTPUT_HANDLE), linha + L"\n");
}

[[noreturn]] void falhar(const std::wstring& motivo, HRESULT hr = S_OK) {
    wchar_t codigo[32] = L"";
    if (hr != S_OK)
        swprintf(codigo, 32, L" (0x%08lx)", static_cast<unsigned long>(hr));
    escrever(GetStdHandle(STD_ERROR_HANDLE), L"leitor_uia: " + motivo + codigo + L"\n");
    ExitProcess(1);
}

template <typename T> struct Ref {
    T* p = nullptr;
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    ~Ref() {
        if (p)
            p->Release();
    }
    T* operator->() const { return p; }
    T** operator&() { return &p; }
};

std::wstring texto(IUIAutomationElement* elemento, PROPERTYID propriedade, const wchar_t* nome) {
    VARIANT v;
    VariantInit(&v);
    const HRESULT hr = elemento->GetCurrentPropertyValueEx(propriedade, FALSE, &v);
    if (FAILED(hr))
        falhar(std::wstring(L"could not read ") + nome, hr);
    if (v.vt != VT_BSTR) {
        VariantClear(&v);
        falhar(std::wstring(nome) + L" is not a string");
    }
    std::wstring valor(v.bstrVal ? v.bstrVal : L"", v.bstrVal ? SysStringLen(v.bstrVal) : 0);
    VariantClear(&v);
    return valor;
}

int tipo(IUIAutomationElement* elemento) {
    VARIANT v;
    VariantInit(&v);
    const HRESULT hr = elemento->GetCurrentPropertyValueEx(UIA_ControlTypePropertyId, FALSE, &v);
    if (FAILED(hr))
        falhar(L"could not read the control type", hr);
    if (v.vt != VT_I4)
        falhar(L"the control type is not a number");
    return v.lVal;
}

std::wstring nome(IUIAutomationElement* e) {
    return texto(e, UIA_NamePropertyId, L"the name");
}

std::wstring descricao(IUIAutomationElement* e) {
    return texto(e, UIA_FullDescriptionPropertyId, L"the full description");
}

// Focus events come on a thread of UI Automation's own; they are only queued there, and read
// on the main thread, so a slow cross-process read never holds up the next event.
class Foco : public IUIAutomationFocusChangedEventHandler {
public:
    Foco() {
        InitializeCriticalSection(&trava_);
        sinal_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** objeto) override {
        if (IsEqualIID(iid, IID_IUnknown) ||
            IsEqualIID(iid, IID_IUIAutomationFocusChangedEventHandler)) {
            *objeto = static_cast<IUIAutomationFocusChangedEventHandler*>(this);
            AddRef();
            return S_OK;
        }
        *objeto = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&referencias_); }
    // Lives as long as the program; UI Automation may still hold it when main returns.
    ULONG STDMETHODCALLTYPE Release() override { return InterlockedDecrement(&referencias_); }

    HRESULT STDMETHODCALLTYPE HandleFocusChangedEvent(IUIAutomationElement* elemento) override {
        if (!elemento)
            return S_OK;
        elemento->AddRef();
        EnterCriticalSection(&trava_);
        fila_.push_back(elemento);
        SetEvent(sinal_);
        LeaveCriticalSection(&trava_);
        return S_OK;
    }

    // The elements focused since the last call, oldest first; the caller releases them.
    std::vector<IUIAutomationElement*> tirar() {
        EnterCriticalSection(&trava_);
        std::vector<IUIAutomationElement*> vindos;
        vindos.swap(fila_);
        ResetEvent(sinal_); // signalled exactly while something waits in the queue
        LeaveCriticalSection(&trava_);
        return vindos;
    }

    bool esperar(DWORD ms) { return WaitForSingleObject(sinal_, ms) == WAIT_OBJECT_0; }

private:
    LONG referencias_ = 1;
    CRITICAL_SECTION trava_;
    HANDLE sinal_;
    std::vector<IUIAutomationElement*> fila_;
};

void soltar(std::vector<IUIAutomationElement*>& elementos) {
    for (IUIAutomationElement* e : elementos)
        e->Release();
    elementos.clear();
}

struct Tecla {
    const wchar_t* nome;
    WORD vk;
    bool shift;
    bool estendida;
};

const Tecla teclas[] = {
    {L"Tab", VK_TAB, false, false},     {L"Shift+Tab", VK_TAB, true, false},
    {L"Space", VK_SPACE, false, false}, {L"Enter", VK_RETURN, false, false},
    {L"Up", VK_UP, false, true},        {L"Down", VK_DOWN, false, true},
    {L"Left", VK_LEFT, false, true},    {L"Right", VK_RIGHT, false, true},
};

const Tecla* tecla(const std::wstring& nome) {
    for (const Tecla& t : teclas)
        if (nome == t.nome)
            return &t;
    return nullptr;
}

INPUT evento_de_tecla(WORD vk, bool estendida, bool soltando) {
    INPUT e{};
    e.type = INPUT_KEYBOARD;
    e.ki.wVk = vk;
    e.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    e.ki.dwFlags = (estendida ? KEYEVENTF_EXTENDEDKEY : 0) | (soltando ? KEYEVENTF_KEYUP : 0);
    return e;
}

void pressionar(const Tecla& t) {
    std::vector<INPUT> eventos;
    if (t.shift)
        eventos.push_back(evento_de_tecla(VK_SHIFT, false, false));
    eventos.push_back(evento_de_tecla(t.vk, t.estendida, false));
    eventos.push_back(evento_de_tecla(t.vk, t.estendida, true));
    if (t.shift)
        eventos.push_back(evento_de_tecla(VK_SHIFT, false, true));
    const UINT n = static_cast<UINT>(eventos.size());
    if (SendInput(n, eventos.data(), sizeof(INPUT)) != n)
        falhar(std::wstring(L"SendInput did not take ") + t.nome,
               HRESULT_FROM_WIN32(GetLastError()));
}

std::wstring segundos(ULONGLONG inicio) {
    wchar_t s[32];
    swprintf(s, 32, L"%.1f s", (GetTickCount64() - inicio) / 1000.0);
    return s;
}

// The value of an option "--name=value" as a number of seconds, in milliseconds.
bool opcao(const std::wstring& argumento, const wchar_t* nome, DWORD& ms) {
    const std::wstring prefixo = std::wstring(nome) + L"=";
    if (argumento.rfind(prefixo, 0) != 0)
        return false;
    ms = static_cast<DWORD>(_wtof(argumento.c_str() + prefixo.size()) * 1000);
    return true;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    std::wstring titulo = L"Velarim";
    DWORD espera_janela = 60000;
    DWORD espera_tecla = 10000;
    std::vector<const Tecla*> passos;
    for (int i = 1; i < argc; ++i) {
        const std::wstring argumento = argv[i];
        if (argumento.rfind(L"--titulo=", 0) == 0)
            titulo = argumento.substr(9);
        else if (opcao(argumento, L"--espera-janela", espera_janela) ||
                 opcao(argumento, L"--espera-tecla", espera_tecla))
            continue;
        else if (const Tecla* t = tecla(argumento))
            passos.push_back(t);
        else
            falhar(L"unknown key or option: " + argumento);
    }

    const ULONGLONG inicio = GetTickCount64();
    HWND janela = nullptr;
    while (!(janela = FindWindowW(nullptr, titulo.c_str())) || !IsWindowVisible(janela)) {
        if (GetTickCount64() - inicio > espera_janela)
            falhar(L"no visible window \"" + titulo + L"\"");
        Sleep(100);
    }
    saida(L"# window found after " + segundos(inicio));

    // Free-threaded, as UI Automation clients are meant to be: events come on other threads.
    HRESULT hr = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    if (FAILED(hr))
        falhar(L"CoInitializeEx failed", hr);
    Ref<IUIAutomation> automacao;
    hr = CoCreateInstance(CLSID_CUIAutomation, nullptr, CLSCTX_INPROC_SERVER, IID_IUIAutomation,
                          reinterpret_cast<void**>(&automacao));
    if (FAILED(hr))
        falhar(L"no CUIAutomation", hr);

    ULONGLONG marca = GetTickCount64();
    Ref<IUIAutomationElement> raiz;
    hr = automacao->ElementFromHandle(janela, &raiz);
    if (FAILED(hr) || !raiz.p)
        falhar(L"no element for the window", hr);
    Ref<IUIAutomationCondition> todos;
    hr = automacao->CreateTrueCondition(&todos);
    if (FAILED(hr))
        falhar(L"CreateTrueCondition failed", hr);
    Ref<IUIAutomationElementArray> elementos;
    hr = raiz->FindAll(TreeScope_Descendants, todos.p, &elementos);
    if (FAILED(hr))
        falhar(L"FindAll failed", hr);
    // Wine answers a search that found nothing with no array at all.
    int quantos = 0;
    if (elementos.p && FAILED(hr = elementos->get_Length(&quantos)))
        falhar(L"the number of elements could not be read", hr);
    saida(L"# " + std::to_wstring(quantos) + L" elements found in " + segundos(marca));

    marca = GetTickCount64();
    for (int i = 0; i < quantos; ++i) {
        Ref<IUIAutomationElement> e;
        hr = elementos->GetElement(i, &e);
        if (FAILED(hr) || !e.p)
            falhar(L"element " + std::to_wstring(i) + L" could not be had", hr);
        saida(L"elemento\t" + std::to_wstring(tipo(e.p)) + L"\t" + nome(e.p) + L"\t" +
              descricao(e.p));
    }
    saida(L"# elements read in " + segundos(marca));
    if (passos.empty())
        return 0;

    Foco foco;
    hr = automacao->AddFocusChangedEventHandler(nullptr, &foco);
    if (FAILED(hr))
        falhar(L"AddFocusChangedEventHandler failed", hr);

    marca = GetTickCount64();
    SetForegroundWindow(janela);
    while (GetForegroundWindow() != janela) {
        if (GetTickCount64() - marca > 10000)
            falhar(L"the window never came to the foreground");
        Sleep(100);
        SetForegroundWindow(janela);
    }
    // Whatever the coming to the front itself focused is not a key's doing.
    marca = GetTickCount64();
    while (foco.esperar(1000) && GetTickCount64() - marca < 10000) {
        std::vector<IUIAutomationElement*> vindos = foco.tirar();
        soltar(vindos);
    }

    Ref<IUIAutomationElement> focado;
    for (const Tecla* t : passos) {
        marca = GetTickCount64();
        std::vector<IUIAutomationElement*> vindos = foco.tirar();
        soltar(vindos);
        const std::wstring antes = focado.p ? descricao(focado.p) : L"";
        pressionar(*t);

        const wchar_t* desfecho = L"nada";
        IUIAutomationElement* novo = nullptr;
        ULONGLONG ultimo_evento = 0;
        while (GetTickCount64() - marca < espera_tecla) {
            if (foco.esperar(200)) {
                vindos = foco.tirar();
                if (!vindos.empty()) {
                    // A key may move focus through more than one element; the last one counts.
                    if (novo)
                        novo->Release();
                    novo = vindos.back();
                    vindos.pop_back();
                    soltar(vindos);
                    desfecho = L"foco";
                    ultimo_evento = GetTickCount64();
                }
            } else if (novo) {
                if (GetTickCount64() - ultimo_evento >= 500)
                    break;
            } else if (focado.p && descricao(focado.p) != antes) {
                desfecho = L"estado";
                break;
            }
        }
        if (novo) {
            if (focado.p)
                focado.p->Release();
            focado.p = novo;
        }
        saida(std::wstring(L"passo\t") + t->nome + L"\t" + desfecho + L"\t" +
              (focado.p ? nome(focado.p) + L"\t" + descricao(focado.p) : L"\t") + L"\t" +
              segundos(marca));
    }
    automacao->RemoveAllEventHandlers();
    return 0;
}
