// The UI Automation client interfaces the reader uses. Debian 12's MinGW-w64 declares none of
// them, so they are laid out here as Windows publishes them: the same identifiers and, in each
// interface, every method in its published order up to the last one the reader calls.
#pragma once

#include <windows.h>

namespace uia {

using PROPERTYID = int;
using EVENTID = int;
using UIA_HWND = void*;

// Bit values, so scopes combine with a bitwise OR. The reader passes TreeScope_Descendants to
// FindAll, so its elemento lines cover what lies below the window and not the window's own
// element.
enum TreeScope {
    TreeScope_Element = 0x01,
    TreeScope_Children = 0x02,
    TreeScope_Descendants = 0x04,
    TreeScope_Parent = 0x08,
    TreeScope_Ancestors = 0x10,
    // The union of the first three: 0x01 | 0x02 | 0x04 = 0x07. Parent (0x08) and Ancestors (0x10)
    // stay outside it.
    TreeScope_Subtree = 0x07,
};

// Defined in full because CreatePropertyConditionEx takes it by value, and an unscoped enum with
// no stated underlying type cannot merely be forward declared as the interfaces below are.
enum PropertyConditionFlags {
    PropertyConditionFlags_None = 0x00,
    PropertyConditionFlags_IgnoreCase = 0x01,
};

// tipo() accepts this property only as VT_I4 and ends the program on any other variant type.
constexpr PROPERTYID UIA_ControlTypePropertyId = 30003;
// Read through texto(), which demands a VT_BSTR; a null BSTR counts as an empty string, not as a
// failure.
constexpr PROPERTYID UIA_NamePropertyId = 30005;
// Besides being printed, this is what the reader compares before and after a key: if no focus
// event came but the focused element's text differs, the step is reported as "estado".
constexpr PROPERTYID UIA_FullDescriptionPropertyId = 30159;
// A value of the control type property, not a property identifier: an element of this type is
// printed as "elemento", a tab, then 50000.
constexpr int UIA_ButtonControlTypeId = 50000;

// {ff48dba4-60ef-4201-aa87-54103eef594e}
constexpr CLSID CLSID_CUIAutomation = {
    0xff48dba4, 0x60ef, 0x4201, {0xaa, 0x87, 0x54, 0x10, 0x3e, 0xef, 0x59, 0x4e}};
// {30cbe57d-d9d0-452a-ab13-7ac5ac4825ee}
constexpr IID IID_IUIAutomation = {
    0x30cbe57d, 0xd9d0, 0x452a, {0xab, 0x13, 0x7a, 0xc5, 0xac, 0x48, 0x25, 0xee}};
// {c270f6b5-5c69-4290-9745-7a7f97169468}
constexpr IID IID_IUIAutomationFocusChangedEventHandler = {
    0xc270f6b5, 0x5c69, 0x4290, {0x97, 0x45, 0x7a, 0x7f, 0x97, 0x16, 0x94, 0x68}};

// Interfaces that only appear as parameters of methods before the ones called.
struct IUIAutomationCacheRequest;
// An incomplete type is enough here, since the methods below use it only through pointers.
struct IUIAutomationTreeWalker;
struct IUIAutomationEventHandler;
struct IUIAutomationPropertyChangedEventHandler;
struct IUIAutomationStructureChangedEventHandler;
// Unlike its neighbours, this one is defined further down. The two interfaces refer to each other:
// FindAll hands out an array and GetElement hands out an element, so one name has to be declared
// first.
struct IUIAutomationElementArray;

// {352ffba8-0973-437c-a61f-f64cafd81df9}
struct IUIAutomationCondition : IUnknown {};

// {d22108aa-8ac5-49a5-837b-37bbb3d7591e}
struct IUIAutomationElement : IUnknown {
    // Calls go by position in the virtual table, not by name. IUnknown fills slots 0 to 2, so this
    // is slot 3; removing or moving a method still compiles, but every later call then lands on a
    // different function.
    virtual HRESULT STDMETHODCALLTYPE SetFocus() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetRuntimeId(SAFEARRAY** runtimeId) = 0;
    virtual HRESULT STDMETHODCALLTYPE FindFirst(TreeScope scope, IUIAutomationCondition* condition,
                                                IUIAutomationElement** found) = 0;
    // Slot 6. Success does not guarantee an array: the reader tests the pointer before asking for
    // a length. A returned array carries a reference that the caller must release, which Ref does.
    virtual HRESULT STDMETHODCALLTYPE FindAll(TreeScope scope, IUIAutomationCondition* condition,
                                              IUIAutomationElementArray** found) = 0;
    virtual HRESULT STDMETHODCALLTYPE FindFirstBuildCache(TreeScope scope,
                                                          IUIAutomationCondition* condition,
                                                          IUIAutomationCacheRequest* cacheRequest,
                                                          IUIAutomationElement** found) = 0;
    virtual HRESULT STDMETHODCALLTYPE FindAllBuildCache(TreeScope scope,
                                                        IUIAutomationCondition* condition,
                                                        IUIAutomationCacheRequest* cacheRequest,
                                                        IUIAutomationElementArray** found) = 0;
    virtual HRESULT STDMETHODCALLTYPE BuildUpdatedCache(IUIAutomationCacheRequest* cacheRequest,
                                                        IUIAutomationElement** updated) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCurrentPropertyValue(PROPERTYID propertyId,
                                                              VARIANT* retVal) = 0;
    // Slot 11, used for all three properties. With ignoreDefaultValue FALSE, a property the
    // element does not supply comes back as its default value; TRUE would yield a "not supported"
    // object instead, which the reader's variant type checks reject. The caller owns the VARIANT's
    // contents, hence VariantClear after a string is copied.
    virtual HRESULT STDMETHODCALLTYPE GetCurrentPropertyValueEx(PROPERTYID propertyId,
                                                                BOOL ignoreDefaultValue,
                                                                VARIANT* retVal) = 0;
};

// {14314595-b4bc-4055-95f2-58f2e42c9855}
struct IUIAutomationElementArray : IUnknown {
    // Bounds the index for GetElement: a length of 3 allows 0, 1 and 2.
    virtual HRESULT STDMETHODCALLTYPE get_Length(int* length) = 0;
    // Each call returns a reference of its own, so the reader's loop holds a fresh Ref per
    // element, released at the end of that pass.
    virtual HRESULT STDMETHODCALLTYPE GetElement(int index, IUIAutomationElement** element) = 0;
};

// {c270f6b5-5c69-4290-9745-7a7f97169468}
struct IUIAutomationFocusChangedEventHandler : IUnknown {
    // Here the direction is reversed: Foco implements this and UI Automation calls it. The sender
    // is only lent for the duration of the call, so Foco calls AddRef before queueing it for the
    // main thread.
    virtual HRESULT STDMETHODCALLTYPE HandleFocusChangedEvent(IUIAutomationElement* sender) = 0;
};

// {30cbe57d-d9d0-452a-ab13-7ac5ac4825ee}
struct IUIAutomation : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE CompareElements(IUIAutomationElement* el1,
                                                      IUIAutomationElement* el2, BOOL* areSame) = 0;
    virtual HRESULT STDMETHODCALLTYPE CompareRuntimeIds(SAFEARRAY* runtimeId1,
                                                        SAFEARRAY* runtimeId2, BOOL* areSame) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetRootElement(IUIAutomationElement** root) = 0;
    // Slot 6 and the reader's way in: it turns the HWND found by title into the element from which
    // the search starts. An HWND converts to the void* parameter without a cast.
    virtual HRESULT STDMETHODCALLTYPE ElementFromHandle(UIA_HWND hwnd,
                                                        IUIAutomationElement** element) = 0;
    virtual HRESULT STDMETHODCALLTYPE ElementFromPoint(POINT pt,
                                                       IUIAutomationElement** element) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFocusedElement(IUIAutomationElement** element) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetRootElementBuildCache(
        IUIAutomationCacheRequest* cacheRequest, IUIAutomationElement** root) = 0;
    virtual HRESULT STDMETHODCALLTYPE ElementFromHandleBuildCache(
        UIA_HWND hwnd, IUIAutomationCacheRequest* cacheRequest, IUIAutomationElement** element) = 0;
    virtual HRESULT STDMETHODCALLTYPE ElementFromPointBuildCache(
        POINT pt, IUIAutomationCacheRequest* cacheRequest, IUIAutomationElement** element) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFocusedElementBuildCache(
        IUIAutomationCacheRequest* cacheRequest, IUIAutomationElement** element) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateTreeWalker(IUIAutomationCondition* condition,
                                                       IUIAutomationTreeWalker** walker) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ControlViewWalker(IUIAutomationTreeWalker** walker) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ContentViewWalker(IUIAutomationTreeWalker** walker) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_RawViewWalker(IUIAutomationTreeWalker** walker) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_RawViewCondition(IUIAutomationCondition** condition) = 0;
    virtual HRESULT STDMETHODCALLTYPE
    get_ControlViewCondition(IUIAutomationCondition** condition) = 0;
    virtual HRESULT STDMETHODCALLTYPE
    get_ContentViewCondition(IUIAutomationCondition** condition) = 0;
    virtual HRESULT STDMETHODCALLTYPE
    CreateCacheRequest(IUIAutomationCacheRequest** cacheRequest) = 0;
    // Slot 21. Its condition matches every element, so in the reader's FindAll the scope alone
    // decides what is returned.
    virtual HRESULT STDMETHODCALLTYPE
    CreateTrueCondition(IUIAutomationCondition** newCondition) = 0;
    virtual HRESULT STDMETHODCALLTYPE
    CreateFalseCondition(IUIAutomationCondition** newCondition) = 0;
    // The VARIANT must stay by value: on 32-bit x86 the whole structure is pushed on the stack and
    // the callee removes it, so a pointer here would unbalance the stack.
    virtual HRESULT STDMETHODCALLTYPE CreatePropertyCondition(
        PROPERTYID propertyId, VARIANT value, IUIAutomationCondition** newCondition) = 0;
    virtual HRESULT STDMETHODCALLTYPE
    CreatePropertyConditionEx(PROPERTYID propertyId, VARIANT value, PropertyConditionFlags flags,
                              IUIAutomationCondition** newCondition) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateAndCondition(IUIAutomationCondition* condition1,
                                                         IUIAutomationCondition* condition2,
                                                         IUIAutomationCondition** newCondition) = 0;
    virtual HRESULT STDMETHODCALLTYPE
    CreateAndConditionFromArray(SAFEARRAY* conditions, IUIAutomationCondition** newCondition) = 0;
    virtual HRESULT STDMETHODCALLTYPE
    CreateAndConditionFromNativeArray(IUIAutomationCondition** conditions, int conditionCount,
                                      IUIAutomationCondition** newCondition) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateOrCondition(IUIAutomationCondition* condition1,
                                                        IUIAutomationCondition* condition2,
                                                        IUIAutomationCondition** newCondition) = 0;
    virtual HRESULT STDMETHODCALLTYPE
    CreateOrConditionFromArray(SAFEARRAY* conditions, IUIAutomationCondition** newCondition) = 0;
    virtual HRESULT STDMETHODCALLTYPE
    CreateOrConditionFromNativeArray(IUIAutomationCondition** conditions, int conditionCount,
                                     IUIAutomationCondition** newCondition) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateNotCondition(IUIAutomationCondition* condition,
                                                         IUIAutomationCondition** newCondition) = 0;
    virtual HRESULT STDMETHODCALLTYPE AddAutomationEventHandler(
        EVENTID eventId, IUIAutomationElement* element, TreeScope scope,
        IUIAutomationCacheRequest* cacheRequest, IUIAutomationEventHandler* handler) = 0;
    virtual HRESULT STDMETHODCALLTYPE RemoveAutomationEventHandler(
        EVENTID eventId, IUIAutomationElement* element, IUIAutomationEventHandler* handler) = 0;
    // The native array form comes before the SAFEARRAY form here, the reverse of the And and Or
    // conditions above. Swapping them to match would exchange slots 34 and 35.
    virtual HRESULT STDMETHODCALLTYPE AddPropertyChangedEventHandlerNativeArray(
        IUIAutomationElement* element, TreeScope scope, IUIAutomationCacheRequest* cacheRequest,
        IUIAutomationPropertyChangedEventHandler* handler, PROPERTYID* propertyArray,
        int propertyCount) = 0;
    virtual HRESULT STDMETHODCALLTYPE AddPropertyChangedEventHandler(
        IUIAutomationElement* element, TreeScope scope, IUIAutomationCacheRequest* cacheRequest,
        IUIAutomationPropertyChangedEventHandler* handler, SAFEARRAY* propertyArray) = 0;
    virtual HRESULT STDMETHODCALLTYPE RemovePropertyChangedEventHandler(
        IUIAutomationElement* element, IUIAutomationPropertyChangedEventHandler* handler) = 0;
    virtual HRESULT STDMETHODCALLTYPE AddStructureChangedEventHandler(
        IUIAutomationElement* element, TreeScope scope, IUIAutomationCacheRequest* cacheRequest,
        IUIAutomationStructureChangedEventHandler* handler) = 0;
    virtual HRESULT STDMETHODCALLTYPE RemoveStructureChangedEventHandler(
        IUIAutomationElement* element, IUIAutomationStructureChangedEventHandler* handler) = 0;
    // Slot 39. It takes no element or scope, unlike the other registrations, so events are not
    // confined to the game's window. The reader passes a null cache request and reads properties
    // live; it registers before bringing the window forward, then drains the events that this
    // causes.
    virtual HRESULT STDMETHODCALLTYPE
    AddFocusChangedEventHandler(IUIAutomationCacheRequest* cacheRequest,
                                IUIAutomationFocusChangedEventHandler* handler) = 0;
    virtual HRESULT STDMETHODCALLTYPE
    RemoveFocusChangedEventHandler(IUIAutomationFocusChangedEventHandler* handler) = 0;
    // Slot 41, the highest one called. The reader calls it before wmain returns, because the
    // registered Foco is a local variable there and its Release never frees anything.
    virtual HRESULT STDMETHODCALLTYPE RemoveAllEventHandlers() = 0;
};

} // namespace uia
